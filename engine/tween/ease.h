#pragma once
// Easing curves: each maps the time fraction t in [0, 1] to a progress in [0, 1],
// starting at 0 and ending at 1.

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
};

// What a tween uses unless told otherwise: fast at first, slowing to a stop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
