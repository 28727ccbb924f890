#pragma once
// The menu's shop panels, each built under the menu's canvas and wired into the
// menu controller: the skin shop with the reward video, the food and floor
// customization, the booster shop, the wheel of fortune and the tasks panel. The
// skin shop needs the showcase snake built first.

#include <functional>

#include "engine/core/game_object.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/shop_controller.h"

namespace content::menu {

void BuildSkinShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
// The skin shop on a full-screen object of its own under `parent`: the tiles
// preview on `snake`, the back button runs `back`.
menus::ShopController& BuildSkinShop(engine::GameObject& parent, menus::DemoSnake& snake, std::function<void()> back);
void BuildCustomizePanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildBoosterShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildWheelPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildTasksPanel(engine::GameObject& canvas, menus::MenuManager& manager);

}  // namespace content::menu
