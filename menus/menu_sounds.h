#pragma once
// The menu's button sound: effect 10 at full volume, when the sound player exists.

namespace menus {

void PlayClick();

}  // namespace menus
