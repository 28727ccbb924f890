#pragma once
// Pieces the shop panels share: a scrolling list, a coin price, the coin balance,
// the reward-video button and an animation file of the panels.

#include <memory>
#include <string>

#include "content/content_kit.h"
#include "content/menu_kit.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "menus/shop_controller.h"

namespace content::menu {

struct ScrollList {
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;  // holds the layout group of the items
};
// A masked list over `placement` that scrolls along one axis; its content grows
// with the items laid out by a linear layout group.
ScrollList HorizontalList(engine::GameObject& parent, const Placement& placement, float spacing);
ScrollList VerticalList(engine::GameObject& parent, const Placement& placement, float spacing);

// A coin icon and a number beside it, centred together in `parent`.
struct CoinAmount {
  engine::GameObject* coin = nullptr;
  engine::Text* value = nullptr;
};
CoinAmount CoinAndNumber(engine::GameObject& parent, const std::string& value, int fontSize,
                         const engine::Color& color);

// A coin and a number on a small plate; a long number is drawn smaller. Returns the
// number's label.
engine::Text& CoinCounter(engine::GameObject& parent, const std::string& name, const Placement& placement,
                          int fontSize);
// The player's coins on a small plate, following the balance: for the panels that
// spend coins while the menu's own counter is out of sight.
engine::GameObject& BalanceChip(engine::GameObject& parent, const Placement& placement);
// The chip in a modal card's top-left corner; the title keeps clear of it.
void AddBalanceChip(const Modal& modal);

// The reward-video button: a play icon, a caption, and the coins a video pays or the
// time left until the next one; bound to `shop`.
engine::Button& RewardVideoButton(engine::GameObject& parent, const Placement& placement, menus::ShopController& shop);

// The animator states of a file under assets/anim (loaded once); null with a log
// line when the file cannot be read.
std::shared_ptr<const engine::AnimatorController> PanelAnimation(const std::string& file);

}  // namespace content::menu
