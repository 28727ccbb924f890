#pragma once
// The boosters' scene data: the button bar of the match's screen, the button and
// the arena pickup templates.

#include "engine/core/game_object.h"
#include "engine/core/objects.h"

namespace content {

const engine::ObjectTemplate& BoosterButtonTemplate();
const engine::ObjectTemplate& BoosterPickupTemplate();

// The bar the buttons are made in, bottom centre of the screen.
engine::GameObject& BuildBoosterBar(engine::GameObject& canvas);

}  // namespace content
