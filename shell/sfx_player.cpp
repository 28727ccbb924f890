/*
 * Plays sound effects by index, through one source for single shots and another for a loop. Both
 * paths look the clip up through Clip and start nothing while MusicPlayer's sound switch is off.
 */
#include "shell/sfx_player.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "shell/music_player.h"

namespace shell {

engine::Ref<SfxPlayer> SfxPlayer::instance;

void SfxPlayer::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  instance = this;
}

const engine::AudioClipRef* SfxPlayer::Clip(int sfxID) const {
  // With five entries, 0 to 4 are valid; an empty slot is refused like an index out of range.
  if (sfxID < 0 || sfxID >= static_cast<int>(availableSfx.size()) || !availableSfx[static_cast<size_t>(sfxID)]) {
    engine::Log::Error("Sound effect " + std::to_string(sfxID) + " does not exist");
    return nullptr;
  }
  return &availableSfx[static_cast<size_t>(sfxID)];
}

void SfxPlayer::PlaySfx(int sfxID, float vol) {
  // -1 asks for a random effect. With an empty list, Clip refuses whatever index is drawn.
  if (sfxID == -1) sfxID = engine::Random::Range(0, static_cast<int>(availableSfx.size()));
  const engine::AudioClipRef* clip = Clip(sfxID);
  if (!clip || !MusicPlayer::globalSoundState) return;
  if (engine::AudioSource* source = oneshotAso.get()) source->PlayOneShot(*clip, vol);
}

void SfxPlayer::PlaySfxLooped(int sfxID) {
  const engine::AudioClipRef* clip = Clip(sfxID);
  engine::AudioSource* source = loopedAso.get();
  if (!clip || !source) return;
  source->SetClip(*clip);  // the clip it already holds goes on playing
  source->SetLoop(true);
  source->SetVolume(0.5f);
  if (MusicPlayer::globalSoundState && !source->isPlaying()) source->Play();
}

// There is one looped source, so whichever loop is playing stops.
void SfxPlayer::StopLoopedSfx(int /*sfxID*/) {
  if (engine::AudioSource* source = loopedAso.get()) source->Stop();
}

}  // namespace shell
