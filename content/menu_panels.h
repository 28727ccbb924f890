#pragma once
// The menu's shop panels, each built under the menu's canvas and wired into the
// menu controller: the skin shop, the coin shop with the skin shop's reward video,
// the food and floor customization, the booster shop, the wheel of fortune and the
// tasks panel. The skin shop needs the showcase snake built first.

#include <functional>

#include "engine/core/game_object.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/shop_controller.h"

namespace content::menu {

// The skin shop under `parent`: its panel (the card with the tiles that preview on
// `snake` and a back button that runs `back`) and its controller on an object
// beside the panel, so that the controller keeps running while the panel is closed.
// Where the reward-video button goes is the caller's choice.
struct SkinShop {
  menus::ShopController* shop = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* card = nullptr;
};
SkinShop BuildSkinShop(engine::GameObject& parent, menus::DemoSnake& snake, std::function<void()> back);
// The menu's skin panel, with the balance where the menu's counter is out of sight.
menus::ShopController& BuildSkinShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
// The panel of the coin counter's plus button, holding the skin shop's reward
// video; drawn over the booster shop, which opens it when the coins are short.
void BuildCoinShopPanel(engine::GameObject& canvas, menus::MenuManager& manager, menus::ShopController& shop);
void BuildCustomizePanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildBoosterShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildWheelPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildTasksPanel(engine::GameObject& canvas, menus::MenuManager& manager);

}  // namespace content::menu
