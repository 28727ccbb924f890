#pragma once
// Stand-in for the app shell's sound-effect player until it lands: the arena calls
// it by these names. Plays nothing.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace shell {

class SfxPlayer : public engine::Component {
 public:
  static engine::Ref<SfxPlayer> instance;

  void PlaySfx(int sfxID, float vol);
  void PlaySfxLooped(int sfxID);
  void StopLoopedSfx(int sfxID);

 protected:
  void Awake() override { instance = this; }
};

}  // namespace shell
