/*
 * Builds the booster button, the arena pickup and the bar for the buttons. The two templates run
 * BuildButton and BuildPickup on a given object, which add the parts and hand the controller
 * pointers to them. Those parts are the object's own components or its children, so they share its
 * life.
 */
#include "content/game_boosters.h"

#include "arena/booster_button_controller.h"
#include "arena/boosters_controller.h"
#include "arena/ingame_booster_controller.h"
#include "content/content_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/layout_group.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Also sets the bar's width and height, so buttons and bar change together.
constexpr float kButtonSize = 92.0f;

void BuildButton(GameObject& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({kButtonSize, kButtonSize});
  auto& plate = AddImage(root, "sprites/ui/button_round.png", Color::FromHex(0x18233d, 0.8f));
  auto& controller = root.AddComponent<arena::BoosterButtonController>();
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  controller.buttonReference = &button;
  // One canvas group for the whole button and another for the icon, so the icon can be faded
  // without the rest.
  controller.parentCanvasGroup = &root.AddComponent<engine::CanvasGroup>();

  GameObject& icon = UiElement(root, "Icon", {.size = {58, 58}});
  controller.boosterIcon = &AddImage(icon, "sprites/boosters/booster_0.png");
  // Touches must land on the plate, the button's target graphic, so the parts above it take none.
  controller.boosterIcon->SetRaycastTarget(false);
  controller.boosterIcon->SetPreserveAspect(true);
  controller.boosterIconCanvasGroup = &icon.AddComponent<engine::CanvasGroup>();

  // The running timer: a ring that empties clockwise.
  GameObject& timer = UiElement(root, "Timer", {.size = {kButtonSize, kButtonSize}});
  auto& fill = AddImage(timer, "sprites/ui/progress_ring.png", Color::FromHex(0x7fffb0));
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Radial360);
  fill.SetFillOrigin(engine::FillOrigin::Top);
  fill.SetFillAmount(0.0f);
  fill.SetRaycastTarget(false);
  controller.boosterFillUI = &fill;

  // Centred 14 units inside the lower right corner; being 36 units wide, it sticks out by 4 to the
  // right and below.
  GameObject& badge = UiElement(root, "Amount", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-14, 14},
                                                  .size = {36, 36}});
  AddImage(badge, "sprites/ui/circle.png", Color::FromHex(0xff5f6d)).SetRaycastTarget(false);
  controller.amountUI = &AddLabel(badge, "0", 20, Color::White());

  // The handler keeps a Ref and checks it, so a click after the controller is gone does nothing.
  button.onClick.Add([ref = engine::Ref<arena::BoosterButtonController>(&controller)] {
    if (arena::BoosterButtonController* c = ref.get()) c->UseThisBooster();
  });
}

void BuildPickup(GameObject& root) {
  root.SetTag("IngameBooster");
  root.SetLayer(engine::Layers::kDefault);
  auto& collider = root.AddComponent<engine::SphereCollider>();
  collider.SetRadius(0.9f);
  collider.SetTrigger(true);
  auto& pickup = root.AddComponent<arena::IngameBoosterController>();
  GameObject& body = engine::CreateGameObject("Body", &root.transform());
  // By sorting order the glow lies beneath the snakes' bodies and heads, while the icon lies above
  // them.
  SpriteChild(body, "Glow", "sprites/particles/particle_dot.png", Order::kGlow, 3.0f, Color::FromHex(0x7fd8ff, 0.45f));
  pickup.icon = &SpriteChild(body, "Icon", "sprites/boosters/booster_0.png", Order::kHeadDecor, 1.4f);
  pickup.bodyParent = &body;
  // Hangs on the root, so hiding or moving Body leaves it in place.
  pickup.minimapIcon = &SpriteChild(root, "Mark", "sprites/particles/particle_ring.png", Order::kFood, 2.2f,
                                    Color::FromHex(0x7fd8ff, 0.5f));
}

}  // namespace

const engine::ObjectTemplate& BoosterButtonTemplate() {
  static const engine::ObjectTemplate t{"BoosterButton", BuildButton};
  return t;
}

const engine::ObjectTemplate& BoosterPickupTemplate() {
  static const engine::ObjectTemplate t{"IngameBooster", BuildPickup};
  return t;
}

GameObject& BuildBoosterBar(GameObject& canvas) {
  // Room for five buttons and four gaps: 5 * 92 + 4 * 14 = 516. The 14 must match the row's
  // spacing below.
  GameObject& bar = UiElement(canvas, "Boosters", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                   .position = {0, 24}, .size = {5 * kButtonSize + 4 * 14, kButtonSize}});
  auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 14.0f;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  return bar;
}

}  // namespace content
