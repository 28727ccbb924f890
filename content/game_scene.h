#pragma once
// The "Game" scene: one match in the snake arena.

namespace content {

void BuildGameScene();

}  // namespace content
