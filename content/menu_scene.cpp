#include "content/menu_scene.h"

#include "content/audio_players.h"
#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_scene_parts.h"
#include "data/catalogs/catalogs.h"
#include "data/skin_manager.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/render/camera.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas.h"
#include "menus/menu_manager.h"
#include "shell/sfx_player.h"

namespace content {
namespace {

using engine::GameObject;

// The skin catalog, read once per run.
const data::SkinCatalog& MenuSkins() {
  static const data::SkinCatalog skins = [] {
    data::Catalogs catalogs;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error))
      engine::Log::Error("The menu's skins cannot be read: " + error);
    return catalogs.skins;
  }();
  return skins;
}

engine::Camera& BuildCamera() {
  GameObject& eye = engine::CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(5.0f);
  camera.SetBackgroundColor(menu::Colors::kBackdrop);
  return camera;
}

// The world behind the menu: two soft glows.
void BuildBackdrop() {
  GameObject& backdrop = engine::CreateGameObject("Backdrop");
  SpriteChild(backdrop, "GlowLeft", "sprites/ui/circle.png", Order::kFloor, 9.0f,
              engine::Color::FromHex(0x3d5bff, 0.10f), {-5.5f, 2.0f, 0});
  SpriteChild(backdrop, "GlowRight", "sprites/ui/circle.png", Order::kFloor, 11.0f,
              engine::Color::FromHex(0x23c4c4, 0.08f), {6.0f, -2.5f, 0});
}

}  // namespace

void BuildMenuScene() {
  // Started straight into the menu (a development run), the app's sound players do
  // not exist yet.
  if (!shell::SfxPlayer::instance) CreateAudioPlayers();

  // The controller first, so that before the first frame it selects the saved
  // language ahead of every label that looks its text up.
  GameObject& root = engine::CreateGameObject("MenuManager");
  auto& manager = root.AddComponent<menus::MenuManager>();

  engine::CreateGameObject("SkinManager").AddComponent<data::SkinManager>(MenuSkins());
  engine::Camera& camera = BuildCamera();
  BuildBackdrop();
  menu::BuildShowcaseSnake(manager);

  GameObject& canvasObject = engine::CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetPlaneDistance(10.0f);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.5f);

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
