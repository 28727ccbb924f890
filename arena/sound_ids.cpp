/*
 * Forwards each call to the shell's effect player, fetched anew every time; stopping always names
 * the boost loop, whichever id was started looped.
 */
#include "arena/sound_ids.h"

#include "shell/sfx_player.h"

namespace arena {

void PlaySound(int id, float volume) {
  if (shell::SfxPlayer* player = shell::SfxPlayer::instance.get()) player->PlaySfx(id, volume);
}

void PlayLoopedSound(int id) {
  if (shell::SfxPlayer* player = shell::SfxPlayer::instance.get()) player->PlaySfxLooped(id);
}

void StopLoopedSound() {
  if (shell::SfxPlayer* player = shell::SfxPlayer::instance.get()) player->StopLoopedSfx(SoundId::kBoostLoop);
}

}  // namespace arena
