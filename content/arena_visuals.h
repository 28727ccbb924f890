#pragma once
// What the arena stands on and is walled by: the floor, the drifting void
// outside it, the striped border with its four walls, and the night's darkness.

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace content {

// The floor over the whole arena; the match gives it the saved floor's texture.
engine::SpriteRenderer& BuildFloor();
// The slowly drifting backdrop beyond the border.
void BuildOutside();
// Four walls tagged "Border" on the snake layer, enclosing -100 … 100, with their stripes.
void BuildBorder();
// The night mode's darkness with a clear circle around the player (hidden unless the mode shows it).
engine::GameObject& BuildDarkMask();

}  // namespace content
