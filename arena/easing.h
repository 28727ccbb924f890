#pragma once
// The small curves of the arena: the smooth ease, the interpolation built on it and
// the ping-pong that drives the food's pulse. Inline: every food uses them each frame.

#include <cmath>

#include "engine/math/math.h"

namespace arena {

// 3s² − 2s³ for s clamped to [0, 1].
inline float SmoothEase(float s) {
  s = engine::Mathf::Clamp01(s);
  return s * s * (3.0f - 2.0f * s);
}
// a + (b − a) × SmoothEase(t).
inline float SmoothStep(float a, float b, float t) { return a + (b - a) * SmoothEase(t); }
// Goes 0 → length → 0 as t grows: length − |(t mod 2·length) − length|.
inline float PingPong(float t, float length) {
  return length - std::abs(engine::Mathf::Repeat(t, length * 2.0f) - length);
}

}  // namespace arena
