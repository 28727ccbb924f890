/*
 * Stateless helpers that turn positions and random draws into a bot's next move.
 */
#include "arena/bot_rules.h"

#include <limits>

namespace arena {

engine::Vector3 EvasionPoint(const engine::Vector3& head, const engine::Vector3& obstacle) {
  // With the head at x 0 and the obstacle at x 4, the result is x -10.
  return head + (head - obstacle) * 2.5f;
}

int ClosestIndex(std::span<const engine::Vector3> points, const engine::Vector3& from) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < points.size(); ++i) {
    engine::Vector3 d = points[i] - from;
    float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

CooldownBounds RetargetCooldownBounds(float u1, float u2) {
  // Draws of 0.9 and 0.5 give 2 to 30 s.
  return {u1 > 0.8f ? 2.0f : 10.0f, u2 > 0.8f ? 20.0f : 30.0f};
}

}  // namespace arena
