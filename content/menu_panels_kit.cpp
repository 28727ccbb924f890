/*
 * Builds the scrolling lists and coin prices that the shop panels place in their cards, and loads
 * their animation files. The horizontal and the vertical list go through one shared routine, which
 * nests a content object in a clipping viewport and returns the scroll view with that content,
 * where the caller's items belong. The objects belong to the scene, and the returned structs
 * merely point into it. The animation files are kept in a cache that lasts as long as the program
 * and is shared by its callers.
 */
#include "content/menu_panels_kit.h"

#include <map>

#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace content::menu {
namespace {

using engine::GameObject;

ScrollList List(GameObject& parent, const Placement& placement, float spacing, bool horizontal) {
  GameObject& view = UiElement(parent, "Viewport", placement);
  AddImage(view, "", engine::Color::Clear());  // catches drags between the items
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = horizontal;
  scroll.vertical = !horizontal;
  // The content is pinned to the edge where the list begins and has no length of its own. A
  // horizontal one grows to the right from the left edge, a vertical one downwards from the top;
  // across the scrolling axis it stretches with the viewport.
  GameObject& content =
      horizontal
          ? UiElement(view, "Content", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}})
          : UiElement(view, "Content", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
  // Points at whichever group is created, so that the spacing they have in common is set once
  // below.
  engine::LinearLayoutGroup* layout = nullptr;
  if (horizontal) {
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    // Fitting the width to the items gives the content its length; without it the content would
    // stay at zero width and leave nothing to scroll.
    row.fitWidth = true;
    row.padding = {12, 12, 0, 0};
    layout = &row;
  } else {
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.fitHeight = true;
    column.padding = {0, 0, 8, 8};
    layout = &column;
  }
  layout->spacing = spacing;
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  scroll.SetViewport(view.GetComponent<engine::RectTransform>());
  return {&scroll, &content};
}

}  // namespace

ScrollList HorizontalList(GameObject& parent, const Placement& placement, float spacing) {
  return List(parent, placement, spacing, true);
}

ScrollList VerticalList(GameObject& parent, const Placement& placement, float spacing) {
  return List(parent, placement, spacing, false);
}

// The coin ends 4 left of the middle and the number starts 2 right of it, so the seam stays
// centred however long the number gets. The coin follows the font: size 20 gives a coin of 22.
CoinAmount CoinAndNumber(GameObject& parent, const std::string& value, int fontSize, const engine::Color& color) {
  GameObject& group = UiElement(parent, "CoinAmount", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  const float icon = static_cast<float>(fontSize) * 1.1f;
  GameObject& coin = UiElement(group, "Coin",
                               {.anchorMin = {0.5f, 0.5f},
                                .anchorMax = {0.5f, 0.5f},
                                .pivot = {1, 0.5f},
                                .position = {-4, 0},
                                .size = {icon, icon}});
  AddImage(coin, "sprites/ui/coin.png").SetRaycastTarget(false);
  GameObject& number = UiElement(
      group, "Value",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {2, 0}, .size = {160, 0}});
  return {&coin, &AddLabel(number, value, fontSize, color, engine::TextAnchor::MiddleLeft)};
}

std::shared_ptr<const engine::AnimatorController> PanelAnimation(const std::string& file) {
  static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> loaded;
  auto found = loaded.find(file);
  if (found != loaded.end()) return found->second;
  // The alpha property has to be known before the file is read, and this runs only when the file
  // is not yet in the cache.
  RegisterAlphaProperty();
  std::string error;
  auto controller = engine::AnimatorController::Load(engine::AssetDirectory::PathOf("anim/" + file), error);
  if (!controller) engine::Log::Error("A panel animation cannot be read: " + error);
  // A failed load is stored too, as null. Later calls return that null without reading the file or
  // logging again.
  loaded.emplace(file, controller);
  return controller;
}

}  // namespace content::menu
