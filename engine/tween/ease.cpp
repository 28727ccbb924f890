/*
 * Computes eased progress for a time fraction, clamping the ends before choosing the curve.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;  // the ends are exact for every curve
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Mathf::PI));
  }
  // Reached only by a value outside the enum, which then plays as linear.
  return t;
}

}  // namespace engine
