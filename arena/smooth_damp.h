#pragma once
// The critically damped move of one value towards a target, with a velocity that
// the caller keeps between frames. Used by the body segments and the camera.

namespace arena {

// Moves `current` towards `target` over roughly `smoothTime` seconds and returns the
// new value; `velocity` is read and updated. The value never passes the target: a
// step that would overshoot lands on it and stops (velocity 0).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace arena
