#include "content/skins_scene.h"

#include "content/audio_players.h"
#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "content/menu_scene_parts.h"
#include "content/menu_stage.h"
#include "engine/core/objects.h"
#include "menus/skins_scene_controller.h"
#include "shell/sfx_player.h"

namespace content {

using engine::GameObject;

void BuildSkinsScene() {
  // Started straight into the skins (a development run), the app's sound players
  // do not exist yet.
  if (!shell::SfxPlayer::instance) CreateAudioPlayers();

  // The controller first, so that before the first frame it selects the saved
  // language ahead of every label that looks its text up.
  auto& controller = engine::CreateGameObject("SkinsScene").AddComponent<menus::SkinsSceneController>();
  menu::BuildSkinManager();
  engine::Camera& camera = menu::BuildCamera();
  menus::DemoSnake& snake = menu::BuildDemoSnake(menu::kBesideSkinShop);
  GameObject& canvas = menu::BuildCanvas(camera);

  // Back through the scene's own shop.
  menu::SkinShop skins = menu::BuildSkinShop(canvas, snake, [] {
    if (menus::ShopController* shop = menus::ShopController::Instance.get()) shop->LoadMenu();
  });
  // The reward video in the card's top-right corner; the balance between the back
  // button and the title.
  menu::RewardVideoButton(*skins.card, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                        .position = {-20, -14}, .size = {380, 68}},
                          *skins.shop);
  engine::Text* counter = &menu::CoinCounter(*skins.card, "MoneyPanel",
                                             {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                              .position = {96, -14}, .size = {220, 68}},
                                             30);
  GameObject& money = counter->transform().parent()->gameObject();

  GameObject& overlay = UiElement(canvas, "OverlayPanel", FullScreen());
  controller.walletViews = {counter, &menu::BuildLoadingOverlay(canvas), &overlay, &money,
                            &menu::FlyingCoinTemplate()};
}

}  // namespace content
