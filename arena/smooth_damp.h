#pragma once
// The critically damped move of one value towards a target, with a velocity that
// the caller keeps between frames. Used by the body segments and the camera.

namespace arena {

// The factors of one frame's step for a smoothing time and a frame time; many
// values moved with the same two share them.
struct SmoothDampStep {
  SmoothDampStep(float smoothTime, float deltaTime);
  // Moves `current` towards `target` and returns the new value; `velocity` is read
  // and updated. The value never passes the target: a step that would overshoot
  // lands on it and stops (velocity 0).
  float Apply(float current, float target, float& velocity) const {
    const float error = current - target;
    const float change = (velocity + omega * error) * deltaTime;
    velocity = (velocity - omega * change) * k;
    float next = target + (error + change) * k;
    // Overshoot: moving up and landing above, or moving down and landing at or below.
    if ((target - current > 0.0f) == (next > target)) {
      next = target;
      velocity = 0.0f;
    }
    return next;
  }
  // Apply for two values at once (a position's x and y, each with its velocity): the
  // very same operations, in the two lanes of one register.
  void Apply(float& currentX, float& currentY, float targetX, float targetY, float& velocityX,
             float& velocityY) const {
    using Pair = float __attribute__((vector_size(8)));
    const Pair current = {currentX, currentY}, target = {targetX, targetY};
    Pair velocity = {velocityX, velocityY};
    const Pair error = current - target;
    const Pair change = (velocity + omega * error) * deltaTime;
    velocity = (velocity - omega * change) * k;
    Pair next = target + (error + change) * k;
    const auto overshoot = (target - current > 0.0f) == (next > target);
    next = overshoot ? target : next;
    velocity = overshoot ? Pair{0.0f, 0.0f} : velocity;
    currentX = next[0];
    currentY = next[1];
    velocityX = velocity[0];
    velocityY = velocity[1];
  }

  float omega;
  float deltaTime;
  float k;
};

// One step over roughly `smoothTime` seconds.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  return SmoothDampStep(smoothTime, deltaTime).Apply(current, target, velocity);
}

}  // namespace arena
