/*
 * Repeats a sphere test against the snake layer and stores the negated result; the mask must be
 * set before the repetition starts.
 */
#include "arena/collision_checker.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace arena {

void CollisionChecker::Start() {
  snakeMask = engine::Layers::GetMask({"Snake"});
  InvokeRepeating("RunCollisionCheck", 0.0f, 0.5f, [this] { RunCollisionCheck(); });
}

void CollisionChecker::RunCollisionCheck() {
  isFree = !engine::Physics::CheckSphere(transform().position(), searchRadius, snakeMask);
}

}  // namespace arena
