// The wheel of fortune panel: the wheel with its 16 prize slots and pointer, the
// spin button with its countdown, and the result panel with the receive and double
// buttons. The slots and their prizes come from the wheel catalog.

#include <cmath>

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "engine/anim/animator.h"
#include "engine/core/objects.h"
#include "engine/ui/canvas_group.h"
#include "menus/menu_sounds.h"
#include "menus/panel_services.h"
#include "menus/wof_controller.h"
#include "menus/wof_item_controller.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// Sets the wheel's size and, through its half, how high the pointer sits, so a change here moves
// the pointer along with the rim.
constexpr float kWheelSize = 470;
// Distance of a slot's position from the middle of the wheel. It has to stay well under 235, half
// of kWheelSize, or the slots leave the picture.
constexpr float kSlotRadius = 150;
const engine::Vector2 kWheelCentre{-200, -36};

// Slot k rests under the pointer when the wheel has turned -22.5 × k degrees, so it
// sits k steps counter-clockwise from the top, facing outwards.
void BuildSlot(GameObject& body, int k, data::WheelItemTypes type) {
  // A full turn of 360 degrees shared by 16 slots gives the 22.5 step. For k = 4 this is 90, which
  // puts the slot at about (-150, 0), the left side; a turn of -90 then brings it to the top.
  const float degrees = 22.5f * static_cast<float>(k);
  // Cosine and sine measure from the right-hand side, so the added 90 moves slot 0 to the top, at
  // about (0, 150).
  const float radians = engine::Mathf::Deg2Rad * (90.0f + degrees);
  GameObject& slot =
      UiElement(body, "Slot" + std::to_string(k + 1),
                {.position = {kSlotRadius * std::cos(radians), kSlotRadius * std::sin(radians)}, .size = {72, 96}});
  // The same angle turns the slot itself, which keeps its top edge, where the icon hangs, towards
  // the rim and its value towards the middle.
  slot.transform().SetLocalEulerAngles({0, 0, degrees});
  slot.SetTag(menus::WofController::kSlotTag);
  auto& item = slot.AddComponent<menus::WofItemController>();
  // Only the prize type is set on the slot. The icon and value below start empty, and the item
  // controller keeps pointers to both.
  item.itemType = type;
  GameObject& icon = UiElement(
      slot, "Icon",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {54, 54}});
  item.itemIconUI = &AddImage(icon, "");
  item.itemIconUI->SetPreserveAspect(true);
  item.itemIconUI->SetRaycastTarget(false);
  GameObject& value =
      UiElement(slot, "Value",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 4}, .size = {20, 34}});
  item.itemValueUI = &AddLabel(value, "", 22, Colors::kText);
}

void BuildResultPanel(GameObject& card, menus::WofController& wheel) {
  GameObject& result = UiElement(card, "ResultPanel", FullScreen());
  AddImage(result, "", Colors::kDim);
  result.AddComponent<engine::CanvasGroup>();
  result.AddComponent<engine::Animator>().SetController(PanelAnimation("pop_panel.json"));
  GameObject& box = UiElement(result, "Card", {.size = {540, 440}});
  Plate(box, Colors::kCard);
  GameObject& title = UiElement(
      box, "Title",
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -16}, .size = {-40, 56}});
  LocalizedLabel(title, "wheel_result_title", 36, Colors::kGold);
  GameObject& icon = UiElement(box, "Icon", {.position = {0, 70}, .size = {120, 120}});
  wheel.resultIconUI = &AddImage(icon, "");
  wheel.resultIconUI->SetPreserveAspect(true);
  wheel.resultIconUI->SetRaycastTarget(false);
  GameObject& value = UiElement(box, "Value", {.position = {0, -18}, .size = {300, 52}});
  wheel.resultValueUI = &AddLabel(value, "", 40, Colors::kGold);
  GameObject& description = UiElement(box, "Description", {.position = {0, -66}, .size = {480, 40}});
  wheel.resultDescriptionUI = &AddLabel(description, "", 26, Colors::kText);

  engine::Ref<menus::WofController> owner(&wheel);
  engine::Button& receive = TextButton(
      box, "ReceiveButton",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {-128, 28}, .size = {230, 72}},
      "wheel_receive", Colors::kGreen);
  receive.onClick.Add([owner] {
    menus::PlayClick();
    if (owner) owner->OnReciveReward();
  });
  // The play icon leads the caption, which keeps to the rest of the button.
  engine::Button& twice = TextButton(
      box, "DoubleButton",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {128, 28}, .size = {230, 72}},
      "wheel_double", Colors::kPurple);
  constexpr float kPlayIcon = 34, kPlayInset = 14;
  GameObject& play = UiElement(twice.gameObject(), "Play",
                               {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                .position = {kPlayInset, 2}, .size = {kPlayIcon, kPlayIcon}});
  AddImage(play, "sprites/ui/icon_play.png").SetRaycastTarget(false);
  auto* caption = twice.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
  const float captionLeft = kPlayInset + kPlayIcon + 8, captionRight = 14;
  caption->SetSizeDelta({-(captionLeft + captionRight), -8});
  caption->SetAnchoredPosition({0.5f * (captionLeft - captionRight), 0});
  twice.onClick.Add([owner] {
    menus::PlayClick();
    if (owner) owner->OnDubbleRewardClick();
  });
  wheel.ResultPanel = &result;
}

}  // namespace

void BuildWheelPanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "WheelPanel", "menu_wheel", {1040, 660},
                           OnMenu(&menus::MenuManager::CloseWheelOfFortunePanel));
  auto& wheel = modal.panel->AddComponent<menus::WofController>();
  const data::WheelCatalog& catalog = menus::Services().wheelCatalog();
  wheel.wheelItemDatas = catalog.wheelItemDatas;

  GameObject& body = UiElement(*modal.card, "WheelBody", {.position = kWheelCentre, .size = {kWheelSize, kWheelSize}});
  AddImage(body, "sprites/ui/wheel.png").SetRaycastTarget(false);
  auto& spinning = body.AddComponent<engine::Animator>();
  spinning.SetController(PanelAnimation("wheel.json"));
  spinning.SetEnabled(false);
  wheel.wheelBody = &body;
  wheel.wheelAnimator = &spinning;
  for (size_t k = 0; k < catalog.slots.size(); ++k) BuildSlot(body, static_cast<int>(k), catalog.slots[k]);

  GameObject& pointer = UiElement(*modal.card, "WheelIndicator",
                                  {.pivot = {0.5f, 0.75f},
                                   .position = {kWheelCentre.x, kWheelCentre.y + 0.5f * kWheelSize + 18},
                                   .size = {60, 80}});
  AddImage(pointer, "sprites/ui/wheel_pointer.png").SetRaycastTarget(false);
  auto& swinging = pointer.AddComponent<engine::Animator>();
  swinging.SetController(PanelAnimation("wheel_indicator.json"));
  wheel.wheelIndicatorAnimator = &swinging;

  GameObject& spin = UiElement(*modal.card, "SpinButton", {.position = {300, -36}, .size = {320, 110}});
  engine::Image& plate = AddImage(spin, "sprites/ui/button.png", Colors::kGreen, true);
  auto& button = spin.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  wheel.spinButtonUI = &button;  // switched off, and so greyed, while the wheel cools down
  GameObject& ready = UiElement(spin, "Ready", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  FitCaption(LocalizedChild(ready, "wheel_spin", 40, Colors::kText, TextAnchor::MiddleCenter, {16, 6}));
  wheel.spinButtonReadyLabel = &ready;
  GameObject& countdown = UiElement(spin, "Countdown", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-32, -8}});
  wheel.spinButtonNotreadyLabel = &FitCaption(AddLabel(countdown, "", 38, Colors::kText));
  engine::Ref<menus::WofController> owner(&wheel);
  button.onClick.Add([owner] {
    if (owner) owner->SpinTheWheel();
  });

  BuildResultPanel(*modal.card, wheel);
  manager.wheelPanel = modal.panel;
}

}  // namespace content::menu
