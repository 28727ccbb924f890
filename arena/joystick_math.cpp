/*
 * Two pure calculations without engine objects: a pointer offset becomes a limited input vector,
 * and a frame's input updates a remembered steering direction.
 */
#include "arena/joystick_math.h"

#include <cmath>

namespace arena {

engine::Vector2 JoystickInput(engine::Vector2 pointer, engine::Vector2 ringCentre, engine::Vector2 ringRadius,
                              float scaleFactor, float deadZone) {
  engine::Vector2 scale = ringRadius * scaleFactor;
  if (scale.x == 0.0f || scale.y == 0.0f) return engine::Vector2(0.0f);
  engine::Vector2 input = (pointer - ringCentre) / scale;
  float magnitude = glm::length(input);
  engine::Vector2 normalised = magnitude > 0.00001f ? input / magnitude : engine::Vector2(0.0f);
  if (magnitude <= deadZone) return engine::Vector2(0.0f);
  if (magnitude > 1.0f) return normalised;
  return input;
}

void JoystickSteering::Update(bool released, bool held, engine::Vector2 input) {
  // The release frame saves the vector in use; helper itself stays, so steering goes on unchanged.
  if (released) last = engine::Vector3(helper, 0.0f);
  if (!held) return;
  helper = input;
  if (glm::dot(helper, helper) >= 1e-10f) last = engine::Vector3(helper, 0.0f);
  bool lastIsZero = glm::dot(last, last) < 1e-10f;
  // A centred stick falls back to the remembered direction: with last (0, 1) and input (0, 0),
  // helper becomes (0, 1).
  if (std::abs(helper.x) <= kJoystickHelperDeadZone && std::abs(helper.y) <= kJoystickHelperDeadZone && !lastIsZero)
    helper = engine::Vector2(last.x, last.y);
}

}  // namespace arena
