#pragma once
// The "Skins" scene: the skin shop with its reward video on a scene of its own,
// over the menu's backdrop with the showcase snake beside it and the balance in
// view; its back button returns to "Menu".

namespace content {

void BuildSkinsScene();

}  // namespace content
