#include "content/menu_kit.h"

#include "engine/core/objects.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scale_to_fit.h"
#include "menus/localized_label.h"

namespace content::menu {

using engine::GameObject;

// The manager is looked up at each press instead of being captured, so a button may be built
// before the manager exists, and a press does nothing when there is none.
std::function<void()> OnMenu(void (menus::MenuManager::*handler)()) {
  return [handler] {
    if (menus::MenuManager* m = menus::MenuManager::Instance.get()) (m->*handler)();
  };
}

engine::Image& Plate(GameObject& object, const engine::Color& color) {
  return AddImage(object, "sprites/ui/panel.png", color, true);
}

engine::Text& LocalizedLabel(GameObject& object, const std::string& key, int size, const engine::Color& color,
                             engine::TextAnchor alignment) {
  engine::Text& label = AddLabel(object, "", size, color, alignment);
  auto& localized = object.AddComponent<menus::LocalizedLabel>();
  localized.key = key;
  localized.label = &label;
  return label;
}

engine::Text& LabelChild(GameObject& parent, const std::string& text, int size, const engine::Color& color,
                         engine::TextAnchor alignment, engine::Vector2 inset) {
  // With stretched anchors the size is added to the parent's, so the inset is doubled and negated:
  // an inset of 12 by 4 gives -24 by -8, and a 240 by 76 parent leaves 216 by 68 for the text.
  GameObject& child = UiElement(parent, "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = -2.0f * inset});
  return AddLabel(child, text, size, color, alignment);
}

engine::Text& LocalizedChild(GameObject& parent, const std::string& key, int size, const engine::Color& color,
                             engine::TextAnchor alignment, engine::Vector2 inset) {
  GameObject& child = UiElement(parent, "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = -2.0f * inset});
  return LocalizedLabel(child, key, size, color, alignment);
}

engine::Button& TextButton(GameObject& parent, const std::string& name, const Placement& placement,
                           const std::string& key, const engine::Color& tint, int fontSize) {
  GameObject& object = UiElement(parent, name, placement);
  engine::Image& plate = AddImage(object, "sprites/ui/button.png", tint, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  FitCaption(LocalizedChild(object, key, fontSize, Colors::kText, engine::TextAnchor::MiddleCenter, {14, 4}));
  return button;
}

engine::Button& RoundButton(GameObject& parent, const std::string& name, const std::string& icon,
                            const Placement& placement, const engine::Color& tint, float iconShare) {
  GameObject& object = UiElement(parent, name, placement);
  engine::Image& plate = AddImage(object, "sprites/ui/button_round.png", tint);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  // The icon is anchored to a share of the button and so grows with it: a share of 0.5 gives
  // anchors 0.25 to 0.75, which is 32 units on a 64-unit button.
  GameObject& symbol = UiElement(object, "Icon", {.anchorMin = {0.5f - iconShare / 2, 0.5f - iconShare / 2},
                                                  .anchorMax = {0.5f + iconShare / 2, 0.5f + iconShare / 2},
                                                  .size = {0, 0}});
  // Taps go past the icon to the plate, the button's target graphic.
  AddImage(symbol, icon).SetRaycastTarget(false);
  symbol.GetComponent<engine::Image>()->SetPreserveAspect(true);
  return button;
}

engine::Button& ShortcutButton(GameObject& parent, const std::string& name, const std::string& icon,
                               const std::string& key, const engine::Color& tint) {
  GameObject& object = UiElement(parent, name, {.size = {118, 118}});
  engine::Image& plate = AddImage(object, "sprites/ui/button.png", tint, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  GameObject& symbol = UiElement(object, "Icon", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                  .position = {0, -12}, .size = {62, 62}});
  AddImage(symbol, icon).SetRaycastTarget(false);
  symbol.GetComponent<engine::Image>()->SetPreserveAspect(true);
  GameObject& caption = UiElement(object, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                      .position = {0, 8}, .size = {-8, 34}});
  FitCaption(LocalizedLabel(caption, key, 19, Colors::kText));
  return button;
}

Modal ModalPanel(GameObject& parent, const std::string& name, const std::string& titleKey, engine::Vector2 size,
                 std::function<void()> close) {
  Modal modal;
  GameObject& panel = UiElement(parent, name, FullScreen());
  AddImage(panel, "", Colors::kDim);  // also keeps taps off the page beneath
  panel.AddComponent<engine::CanvasGroup>();
  GameObject& card = UiElement(panel, "Card", {.size = size});
  card.AddComponent<engine::ScaleToFit>().margin = 12;  // a narrow window sees it whole
  Plate(card, Colors::kCard);
  GameObject& title = UiElement(card, "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                .position = {0, -14}, .size = {-160, 60}});
  LocalizedLabel(title, titleKey, 38, Colors::kGold);
  modal.close = &RoundButton(card, "CloseButton", "sprites/ui/icon_close.png",
                             {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-40, -40}, .size = {64, 64}},
                             Colors::kRed);
  if (close) modal.close->onClick.Add(std::move(close));
  modal.panel = &panel;
  modal.card = &card;
  modal.title = &title;
  return modal;
}

}  // namespace content::menu
