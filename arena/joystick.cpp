/*
 * Input is measured in units of the ring's half-size: OnDrag divides the pointer's offset from the
 * ring's centre by it, HandleInput limits the result, and the knob is then placed from the limited
 * vector. A press takes the same path as a drag, so it gives input at once. Start has to find the
 * canvas first, since drags without a canvas or ring do nothing. The derived joystick wraps the
 * same handlers and moves the ring before the base handler measures from it.
 */
#include "arena/joystick.h"

#include "arena/game_controller.h"
#include "arena/joystick_math.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace arena {

void Joystick::Start() {
  baseRect_ = GetComponent<engine::RectTransform>();
  canvas_ = gameObject().GetComponentInParent<engine::Canvas>();
  if (!canvas_) engine::Log::Error("Virtual Joystick needs a canvas");
  // A centred pivot makes the ring's position its centre, which OnDrag measures from.
  if (engine::RectTransform* ring = background.get()) ring->SetPivot({0.5f, 0.5f});
  // With anchors and pivot in the middle, the anchored position is the offset from the ring's
  // centre, so zero is the rest position.
  if (engine::RectTransform* knob = handle.get()) {
    knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob->SetPivot({0.5f, 0.5f});
    knob->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void Joystick::OnPointerDown(const engine::PointerEventData& data) {
  if (data.button != 0) return;
  OnDrag(data);
}

void Joystick::OnDrag(const engine::PointerEventData& data) {
  engine::Canvas* canvas = canvas_.get();
  engine::RectTransform* ring = background.get();
  if (!canvas || !ring) return;
  cam_ = canvas->renderMode() == engine::CanvasRenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
  engine::Vector2 centre = engine::RectTransform::WorldToScreenPoint(cam_, ring->transform().position());
  engine::Vector2 radius = ring->size() * 0.5f;
  engine::Vector2 scale = radius * canvas->scaleFactor();
  // With a half-size of 100 and a scale factor of 2, a pointer 100 pixels right of the centre
  // gives x = 0.5. A ring or canvas scaled to zero gives no input instead of a division by zero.
  engine::Vector2 raw = scale.x != 0.0f && scale.y != 0.0f ? (data.position - centre) / scale : engine::Vector2(0.0f);
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0.0f;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0.0f;
  // Stored before HandleInput, which overwrites it just for the dead zone and for lengths above 1.
  input_ = raw;
  float magnitude = glm::length(raw);
  HandleInput(magnitude, magnitude > 0.00001f ? raw / magnitude : engine::Vector2(0.0f), radius, cam_);
  // Uses the unscaled half-size, because anchored positions are in canvas units: 0.5 with a
  // half-size of 100 puts the knob at 50.
  if (engine::RectTransform* knob = handle.get())
    knob->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
}

void Joystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2, const engine::Camera*) {
  // A raw vector of (3, 4) has length 5 and becomes (0.6, 0.8); lengths up to 1 pass unchanged,
  // which keeps the control analogue.
  if (magnitude <= deadZone) input_ = engine::Vector2(0.0f);
  else if (magnitude > 1.0f) input_ = normalised;
}

void Joystick::OnPointerUp(const engine::PointerEventData& data) {
  if (data.button != 0) return;
  // The reset is delayed, so the axes still report the last input for 0.1 s after the release.
  Invoke("ResetHandleState", 0.1f, [this] { ResetHandleState(); });
}

void Joystick::ResetHandleState() {
  input_ = engine::Vector2(0.0f);
  if (engine::RectTransform* knob = handle.get()) knob->SetAnchoredPosition({0.0f, 0.0f});
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::Vector2 screen) const {
  engine::RectTransform* base = baseRect_.get();
  engine::RectTransform* ring = background.get();
  engine::Vector2 local;
  if (!base || !ring || !base->ScreenPointToLocalPoint(screen, cam_, local)) return engine::Vector2(0.0f);
  engine::Vector2 size = base->size();
  // Moves the origin from the base's pivot to the ring's anchor. With a base 400 wide, pivot 0.5
  // and anchor 0, a local x of -100 becomes -100 - 0 + 200 = 100.
  return local - ring->anchorMax() * size + base->pivot() * size;
}

void IngameJoystick::Start() {
  Joystick::Start();
  if (engine::RectTransform* ring = background.get()) ring->gameObject().SetActive(false);
  if (GameController::controlType == 1) gameObject().SetActive(false);
}

void IngameJoystick::OnPointerDown(const engine::PointerEventData& data) {
  if (data.button != 0) return;
  if (engine::RectTransform* ring = background.get()) {
    // The ring must move before the base handler runs, or the press would be measured from the
    // ring's previous place.
    ring->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
    ring->gameObject().SetActive(true);
  }
  Joystick::OnPointerDown(data);
}

void IngameJoystick::OnPointerUp(const engine::PointerEventData& data) {
  if (data.button != 0) return;
  if (engine::RectTransform* ring = background.get()) ring->gameObject().SetActive(false);
  Joystick::OnPointerUp(data);
}

}  // namespace arena
