#pragma once
// The menu's shop panels, each built under the menu's canvas and wired into the
// menu controller: the skin shop, the coin shop with the skin shop's reward video,
// the food and floor customization, the booster shop, the wheel of fortune and the
// tasks panel. The skin shop needs the showcase snake built first.

#include "engine/core/game_object.h"
#include "menus/menu_manager.h"
#include "menus/shop_controller.h"

namespace content::menu {

menus::ShopController& BuildSkinShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
// The panel of the coin counter's plus button; drawn over the booster shop, which
// opens it when the coins are short.
void BuildCoinShopPanel(engine::GameObject& canvas, menus::MenuManager& manager, menus::ShopController& shop);
void BuildCustomizePanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildBoosterShopPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildWheelPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildTasksPanel(engine::GameObject& canvas, menus::MenuManager& manager);

}  // namespace content::menu
