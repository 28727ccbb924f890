/*
 * Gives the menu one call for its click, silently skipped while no sound player exists.
 */
#include "menus/menu_sounds.h"

#include "shell/sfx_player.h"

namespace menus {

void PlayClick() {
  if (shell::SfxPlayer* sfx = shell::SfxPlayer::instance.get()) sfx->PlaySfx(10, 1.0f);
}

}  // namespace menus
