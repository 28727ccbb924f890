#include "shell/sfx_player.h"

namespace shell {

engine::Ref<SfxPlayer> SfxPlayer::instance;

void SfxPlayer::PlaySfx(int, float) {}
void SfxPlayer::PlaySfxLooped(int) {}
void SfxPlayer::StopLoopedSfx(int) {}

}  // namespace shell
