#pragma once
// The "Menu" scene: the main page with the player's header, the showcase snake and
// the shortcuts, and every panel the menu opens.

namespace content {

void BuildMenuScene();

}  // namespace content
