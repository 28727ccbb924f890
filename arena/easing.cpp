/*
 * Pure curve functions; SmoothStep inherits the clamping of SmoothEase, so it never overshoots its
 * ends.
 */
#include "arena/easing.h"

#include <cmath>

#include "engine/math/math.h"

namespace arena {

float SmoothEase(float s) {
  s = engine::Mathf::Clamp01(s);
  return s * s * (3.0f - 2.0f * s);
}

float SmoothStep(float a, float b, float t) { return a + (b - a) * SmoothEase(t); }

float PingPong(float t, float length) {
  // With length 1, t = 2.25 wraps to 0.25 and gives 1 − 0.75 = 0.25.
  return length - std::abs(engine::Mathf::Repeat(t, length * 2.0f) - length);
}

}  // namespace arena
