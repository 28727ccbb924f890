#include "arena/smooth_damp.h"

#include <algorithm>

namespace arena {

SmoothDampStep::SmoothDampStep(float smoothTime, float dt) : omega(2.0f / std::max(0.0001f, smoothTime)), deltaTime(dt) {
  float x = omega * deltaTime;
  k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace arena
