#include "content/menu_scene.h"

#include "content/audio_players.h"
#include "content/menu_panels.h"
#include "content/menu_scene_parts.h"
#include "content/menu_stage.h"
#include "engine/core/objects.h"
#include "menus/menu_manager.h"
#include "shell/sfx_player.h"

namespace content {

using engine::GameObject;

void BuildMenuScene() {
  // Started straight into the menu (a development run), the app's sound players do
  // not exist yet.
  if (!shell::SfxPlayer::instance) CreateAudioPlayers();

  // The controller first, so that before the first frame it selects the saved
  // language ahead of every label that looks its text up.
  GameObject& root = engine::CreateGameObject("MenuManager");
  auto& manager = root.AddComponent<menus::MenuManager>();

  menu::BuildSkinManager();
  engine::Camera& camera = menu::BuildCamera();
  menu::BuildShowcaseSnake(manager);
  GameObject& canvasObject = menu::BuildCanvas(camera);

  menu::BuildMainPage(canvasObject, manager);
  menu::BuildModeSelection(canvasObject, manager);
  menu::BuildProfilePanel(canvasObject, manager);
  menu::BuildHelpPanel(canvasObject, manager);
  menu::BuildAboutPanel(canvasObject, manager);
  menus::ShopController& skinShop = menu::BuildSkinShopPanel(canvasObject, manager);
  menu::BuildCustomizePanel(canvasObject, manager);
  menu::BuildBoosterShopPanel(canvasObject, manager);
  menu::BuildWheelPanel(canvasObject, manager);
  menu::BuildTasksPanel(canvasObject, manager);
  menu::BuildCoinShopPanel(canvasObject, manager, skinShop);
  menu::BuildOverlays(canvasObject, manager);
}

}  // namespace content
