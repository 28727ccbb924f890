#pragma once
// The joystick's input from a pointer, and the steering vector it feeds.

#include "engine/math/math.h"

namespace arena {

// The input for a pointer at `pointer` (screen pixels) over a ring centred at
// `ringCentre` with half-size `ringRadius` on a canvas of `scaleFactor`: the offset
// in ring radii, zero inside the dead zone, cut to length 1 outside the ring.
engine::Vector2 JoystickInput(engine::Vector2 pointer, engine::Vector2 ringCentre, engine::Vector2 ringRadius,
                              float scaleFactor, float deadZone);

// The steering vector that the player's snake follows on a touch screen. It keeps
// the last direction while no finger gives one, so the snake holds its course.
struct JoystickSteering {
  engine::Vector2 helper{0.0f};  // the current steering vector
  engine::Vector3 last{0.0f};    // the last non-zero one (z always 0)

  // One frame: `released` and `held` describe the primary pointer, `input` the
  // joystick's axes.
  void Update(bool released, bool held, engine::Vector2 input);
};

inline constexpr float kJoystickHelperDeadZone = 0.05f;
inline constexpr float kJoystickHelperOffset = 3.0f;

}  // namespace arena
