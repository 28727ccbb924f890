#pragma once
// The persistent music player: the menu tune in the menu and during loading, a
// match tune picked at random in "Game", muted and unmuted by the menu's switch
// (playback goes on silently while muted). It also holds the global switch that the
// sound-effect player obeys. Both live switches follow the saved ones: before the
// first frame and again whenever the whole saved state is replaced.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"

namespace shell {

class MusicPlayer : public engine::Component {
 public:
  static engine::Ref<MusicPlayer> instance;
  // The sound-effect switch, as saved in `soundState`.
  static bool globalSoundState;

  // Scene data.
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipRef menu;
  std::vector<engine::AudioClipRef> loop;

  void OnSceneLoaded(const engine::SceneInfo& scene);
  // The music source muted when `on` is false; the tune plays on either way.
  void SetMusicOn(bool on);
  static void SetSoundOn(bool on) { globalSoundState = on; }
  // Both live switches as the saved state holds them.
  void FollowSavedSwitches();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void PlayBgm(const engine::AudioClipRef& clip);
  bool subscribed_ = false;
};

}  // namespace shell
