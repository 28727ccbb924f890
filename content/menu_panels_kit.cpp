#include "content/menu_panels_kit.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "menus/balance_label.h"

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

CoinAmount CoinAndNumber(GameObject& parent, const std::string& value, int fontSize, const engine::Color& color) {
  // A row sized to what it holds, so the pair stays centred whatever the number's length.
  GameObject& group = UiElement(parent, "CoinAmount", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  auto& row = group.AddComponent<engine::HorizontalLayoutGroup>();
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  row.controlChildWidth = true;
  row.spacing = 6;
  const float icon = static_cast<float>(fontSize) * 1.1f;
  GameObject& coin = UiElement(group, "Coin", {.size = {icon, icon}});
  AddImage(coin, "sprites/ui/coin.png").SetRaycastTarget(false);
  GameObject& number = UiElement(group, "Value", {.size = {0, static_cast<float>(fontSize) * 1.4f}});
  return {&coin, &AddLabel(number, value, fontSize, color, engine::TextAnchor::MiddleLeft)};
}

engine::Text& CoinCounter(GameObject& parent, const std::string& name, const Placement& placement, int fontSize) {
  GameObject& counter = UiElement(parent, name, placement);
  Plate(counter, Colors::kPlate).SetRaycastTarget(false);
  const float icon = placement.size.y - 16;
  GameObject& coin = UiElement(counter, "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                 .position = {10, 0}, .size = {icon, icon}});
  AddImage(coin, "sprites/ui/coin.png").SetRaycastTarget(false);
  // Like the menu's own counter: a long balance is drawn smaller.
  GameObject& value = UiElement(counter, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                   .position = {icon + 18, 0}, .size = {-(icon + 30), 0}});
  engine::Text& label = AddLabel(value, "0", fontSize, Colors::kGold, engine::TextAnchor::MiddleLeft);
  label.SetShrinkToFit(fontSize / 2);
  return label;
}

GameObject& BalanceChip(GameObject& parent, const Placement& placement) {
  engine::Text& label = CoinCounter(parent, "Balance", placement, 28);
  GameObject& chip = label.transform().parent()->gameObject();  // the counter holds the label's rectangle
  chip.AddComponent<menus::BalanceLabel>().label = &label;
  return chip;
}

void AddBalanceChip(const Modal& modal) {
  constexpr float kInset = 24, kWidth = 200, kGap = 16;
  BalanceChip(*modal.card, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {kInset, -18},
                            .size = {kWidth, 60}});
  auto* title = modal.title->GetComponent<engine::RectTransform>();
  title->SetSizeDelta({-2.0f * (kInset + kWidth + kGap), title->sizeDelta().y});
}

engine::Button& RewardVideoButton(GameObject& parent, const Placement& placement, menus::ShopController& shop) {
  GameObject& object = UiElement(parent, "RewardVideo", placement);
  engine::Image& plate = AddImage(object, "sprites/ui/button.png", Colors::kGreen, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  constexpr float kIcon = 40, kInset = 16, kSplit = 0.5f;
  GameObject& play = UiElement(object, "Play", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                .position = {kInset, 2}, .size = {kIcon, kIcon}});
  AddImage(play, "sprites/ui/icon_play.png").SetRaycastTarget(false);
  // The caption between the icon and the middle; the amount, or the countdown, in
  // the other half.
  const float captionLeft = kInset + kIcon + 8;
  GameObject& caption = UiElement(object, "Caption", {.anchorMin = {0, 0}, .anchorMax = {kSplit, 1}, .pivot = {0, 0.5f},
                                                      .position = {captionLeft, 2}, .size = {-captionLeft - 6, 0}});
  FitCaption(LocalizedLabel(caption, "reward_video", 22, Colors::kText));
  GameObject& amount = UiElement(object, "Amount", {.anchorMin = {kSplit, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                    .position = {6, 0}, .size = {-6 - kInset, 0}});
  shop.coinRewardVideoText = CoinAndNumber(amount, std::to_string(menus::ShopController::rewardVideoCoin), 24,
                                           Colors::kText)
                                 .value;
  shop.coinRewardVideoButton = &button;
  engine::Ref<menus::ShopController> owner(&shop);
  button.onClick.Add([owner] {
    if (owner) owner->OnRewardVideoCoin();
  });
  return button;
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
