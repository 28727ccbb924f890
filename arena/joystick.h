#pragma once
// The on-screen joystick: turns pointer positions on its touch area into an input
// vector in the unit disc and moves the knob within the ring. The floating variant
// (IngameJoystick) puts the ring where the finger lands and hides it on release;
// it switches itself off when the mouse steers.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace arena {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  // Scene data.
  engine::Ref<engine::RectTransform> background;  // the ring
  engine::Ref<engine::RectTransform> handle;      // the knob, a child of the ring

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  engine::Vector2 input() const { return input_; }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  // A screen point as an anchored position for the ring; zero when it cannot be converted.
  engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screen) const;

 protected:
  void Start() override;
  virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                           const engine::Camera* cam);
  engine::RectTransform* baseRect() const { return baseRect_.get(); }

 private:
  void ResetHandleState();

  static constexpr float handleRange = 1.0f;
  static constexpr float deadZone = 0.0f;
  static constexpr AxisOptions axisOptions = AxisOptions::Both;
  static constexpr bool snapX = false;
  static constexpr bool snapY = false;

  engine::Ref<engine::RectTransform> baseRect_;
  engine::Ref<engine::Canvas> canvas_;
  const engine::Camera* cam_ = nullptr;
  engine::Vector2 input_{0.0f};
};

class IngameJoystick : public Joystick {
 public:
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void Start() override;
};

}  // namespace arena
