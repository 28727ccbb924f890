#include "arena/smooth_damp.h"

#include <algorithm>

namespace arena {

SmoothDampStep::SmoothDampStep(float smoothTime, float dt) : omega(2.0f / std::max(0.0001f, smoothTime)), deltaTime(dt) {
  float x = omega * deltaTime;
  k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float SmoothDampStep::Apply(float current, float target, float& velocity) const {
  float error = current - target;
  float change = (velocity + omega * error) * deltaTime;
  velocity = (velocity - omega * change) * k;
  float next = target + (error + change) * k;
  // Overshoot: moving up and landing above, or moving down and landing at or below.
  if ((target - current > 0.0f) == (next > target)) {
    next = target;
    velocity = 0.0f;
  }
  return next;
}

}  // namespace arena
