#pragma once
// The arena's effects by id (0 to 13): eating, growing, deaths, the booster pickups
// (4, then each booster's own), the end of a match and a bot's arrival. Each
// removes itself after its lifetime.

#include <vector>

#include "engine/core/objects.h"

namespace content {

const std::vector<const engine::ObjectTemplate*>& EffectTemplates();

}  // namespace content
