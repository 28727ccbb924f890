#pragma once
// Turning a snake's head towards a wanted heading, shared by the player and the bots.

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/math/math.h"

namespace arena {

// The heading of (x, y) in degrees, counter-clockwise from +x; 0 for a zero vector.
float HeadingOf(const engine::Vector3& direction);

// The share of the remaining turn covered this frame: clamp01(dt × rate × penalty).
float TurnFraction(float deltaTime, float rotationSpeed, float boostPenalty);

// `current` moved by `fraction` of the shortest signed turn towards `wanted`.
float TurnTowards(float currentDegrees, float wantedDegrees, float fraction);

// `direction` divided by its length, or zero when it is 0.00001 long or less.
engine::Vector3 NormalizedOrZero(const engine::Vector3& direction);

// Normalised linear interpolation of two rotations along the shorter way. Inline:
// the body pass chains one into the next for every segment, in registers, and works
// on the four components at once, with the very operations of the quaternion maths
// (a dot product sums w·w' + x·x' and y·y' + z·z', then the two).
[[gnu::always_inline]] inline engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to,
                                                       float t) {
  using Lanes = float __attribute__((vector_size(16)));  // x, y, z, w, as a quaternion lies in memory
  static_assert(sizeof(engine::Quaternion) == sizeof(Lanes) && offsetof(engine::Quaternion, x) == 0 &&
                offsetof(engine::Quaternion, w) == 3 * sizeof(float));
  auto load = [](const engine::Quaternion& q) {
    Lanes lanes;
    std::memcpy(&lanes, &q, sizeof lanes);
    return lanes;
  };
  auto dot = [](Lanes a, Lanes b) {
    const Lanes products = a * b;
    const Lanes pairs = products + __builtin_shufflevector(products, products, 3, 2, 1, 0);  // x+w, y+z, …
    return pairs[0] + pairs[1];
  };
  const Lanes a = load(from), b = load(to);
  const Lanes end = dot(a, b) < 0.0f ? -b : b;
  const Lanes mixed = a * (1.0f - t) + end * t;
  const float length = std::sqrt(dot(mixed, mixed));
  if (!(length > 0.0f)) return to;
  const Lanes unit = mixed / length;
  engine::Quaternion out;
  std::memcpy(&out, &unit, sizeof out);
  return out;
}

}  // namespace arena
