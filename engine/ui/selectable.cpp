#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  bool blocked = false;
  for (const Transform* t = &transform(); t && !blocked; t = t->parent())
    t->gameObject().ForEachComponent<CanvasGroup>(
        [&blocked](const CanvasGroup& group) { blocked |= group.enabled() && !group.interactable(); });
  return !blocked;
}

Color Selectable::TargetTint() const {
  // The order is the priority: disabled hides pressed, and pressed hides hovered.
  if (!IsInteractable()) return colors_.disabled;
  if (pressed_) return colors_.pressed;
  if (hovered_) return colors_.highlighted;
  return colors_.normal;
}

Color Selectable::drawnTint() const {
  if (!enabled()) return colors_.disabled;
  const Graphic* g = targetGraphic_.get();
  return g ? g->tint() : Color::White();
}

void Selectable::OnEnable() {
  if (Graphic* g = targetGraphic_.get()) g->SetTint(TargetTint());
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again does not start out pressed or hovered.
  pressed_ = false;
  hovered_ = false;
  if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::White());
}

void Selectable::Update() {
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  Color target = TargetTint();
  Color current = g->tint();
  if (current == target) return;
  // Unscaled time lets the fade run while the game's time is stopped. Each frame covers a share of
  // what remains: 0.02 s of a 0.1 s fade goes 20% of the way, so the approach slows down.
  float step = colors_.fadeDuration > 0.0f ? Time::unscaledDeltaTime() / colors_.fadeDuration : 1.0f;
  auto toward = [step](float from, float to) { return from + (to - from) * Mathf::Clamp01(step); };
  Color next{toward(current.r, target.r), toward(current.g, target.g), toward(current.b, target.b),
             toward(current.a, target.a)};
  // Such steps only creep closer, so a small remainder snaps to the target and the early return
  // above can take effect.
  if (step >= 1.0f || (std::abs(next.r - target.r) + std::abs(next.g - target.g) + std::abs(next.b - target.b) +
                       std::abs(next.a - target.a)) < 0.004f)
    next = target;
  g->SetTint(next);
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  // Not tied to being interactable, so a control switched off during a press still releases.
  if (data.button == 0) pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

}  // namespace engine
