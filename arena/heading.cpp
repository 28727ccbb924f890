#include "arena/heading.h"

#include <cmath>

namespace arena {

float HeadingOf(const engine::Vector3& direction) {
  return std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
}

float TurnFraction(float deltaTime, float rotationSpeed, float boostPenalty) {
  // The clamp keeps a long frame from overshooting the wanted heading.
  return engine::Mathf::Clamp01(deltaTime * rotationSpeed * boostPenalty);
}

float TurnTowards(float currentDegrees, float wantedDegrees, float fraction) {
  // Not wrapped: 350 towards 10 by 0.5 gives 360.
  return currentDegrees + engine::Mathf::DeltaAngle(currentDegrees, wantedDegrees) * fraction;
}

engine::Vector3 NormalizedOrZero(const engine::Vector3& direction) {
  float length = glm::length(direction);
  return length > 0.00001f ? direction / length : engine::Vector3(0.0f);
}

}  // namespace arena
