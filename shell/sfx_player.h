#pragma once
// The persistent sound-effect player: short effects by id on one source (they may
// overlap) and one looped effect (the boost) on another, all behind the global
// sound switch of the music player. Ids index `availableSfx`; -1 picks one at random.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace shell {

class SfxPlayer : public engine::Component {
 public:
  static engine::Ref<SfxPlayer> instance;

  // Scene data.
  std::vector<engine::AudioClipRef> availableSfx;
  engine::Ref<engine::AudioSource> oneshotAso;
  engine::Ref<engine::AudioSource> loopedAso;

  // An id outside the list (other than -1) is refused with a log line.
  void PlaySfx(int sfxID, float vol);
  void PlaySfxLooped(int sfxID);
  void StopLoopedSfx(int sfxID);

 protected:
  void Awake() override;

 private:
  const engine::AudioClipRef* Clip(int sfxID) const;
};

}  // namespace shell
