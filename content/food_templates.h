#pragma once
// The food item (normal and ghost food share it) and the bot spawner's location.

#include "engine/core/objects.h"

namespace content {

const engine::ObjectTemplate& FoodTemplate();
const engine::ObjectTemplate& SpawnLocationTemplate();

}  // namespace content
