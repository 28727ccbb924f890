#pragma once
// The geometry and chance behind a bot's decisions.

#include <span>

#include "engine/math/math.h"

namespace arena {

// The point a bot flees to from an obstacle: behind its head, 2.5 times as far as
// the obstacle is in front.
engine::Vector3 EvasionPoint(const engine::Vector3& head, const engine::Vector3& obstacle);

// The index of the point nearest to `from` (squared 3D distance; the first wins a
// tie), or -1 for an empty list.
int ClosestIndex(std::span<const engine::Vector3> points, const engine::Vector3& from);

// The bounds of a re-target cooldown for two uniform draws: usually 10 … 30 s, now
// and then as short as 2 or as long as only 20.
struct CooldownBounds {
  float lower;
  float upper;
};
CooldownBounds RetargetCooldownBounds(float u1, float u2);

}  // namespace arena
