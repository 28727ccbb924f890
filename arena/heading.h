#pragma once
// Turning a snake's head towards a wanted heading, shared by the player and the bots.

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
// the body pass chains one into the next for every segment, in registers.
[[gnu::always_inline]] inline engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
  const engine::Quaternion end = glm::dot(from, to) < 0.0f ? -to : to;
  const engine::Quaternion mixed = from * (1.0f - t) + end * t;
  const float length = glm::length(mixed);
  return length > 0.0f ? mixed / length : to;
}

}  // namespace arena
