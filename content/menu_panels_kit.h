#pragma once
// Pieces the shop panels share: a scrolling list, a coin price and an animation
// file of the panels.

#include <memory>
#include <string>

#include "content/content_kit.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"

namespace content::menu {

struct ScrollList {
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;  // holds the layout group of the items
};
// A masked list over `placement` that scrolls along one axis; its content grows
// with the items laid out by a linear layout group.
ScrollList HorizontalList(engine::GameObject& parent, const Placement& placement, float spacing);
ScrollList VerticalList(engine::GameObject& parent, const Placement& placement, float spacing);

// A coin icon and a number beside it, centred in `parent`.
struct CoinAmount {
  engine::GameObject* coin = nullptr;
  engine::Text* value = nullptr;
};
CoinAmount CoinAndNumber(engine::GameObject& parent, const std::string& value, int fontSize,
                         const engine::Color& color);

// The animator states of a file under assets/anim (loaded once); null with a log
// line when the file cannot be read.
std::shared_ptr<const engine::AnimatorController> PanelAnimation(const std::string& file);

}  // namespace content::menu
