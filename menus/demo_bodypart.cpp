/*
 * Only the height is damped towards the target's, with velY carrying the smoothing's speed between
 * frames; without a target the part stays put.
 */
#include "menus/demo_bodypart.h"

#include "arena/smooth_damp.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace menus {

void DemoBodypart::DelayedFollow() {
  if (!target) return;
  engine::Vector3 at = transform().position();
  at.y = arena::SmoothDamp(at.y, target->transform().position().y, velY, kSmoothTime, engine::Time::deltaTime());
  transform().SetPosition(at);
}

}  // namespace menus
