#pragma once
// The persistent music player: the menu tune in the menu and during loading, a
// match tune picked at random in "Game", muted and unmuted by the menu's switch
// (playback goes on silently while muted). It also holds the global switch that the
// sound-effect player obeys.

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
  // The sound-effect switch; taken from the save before the player's first frame.
  static bool globalSoundState;

  // Scene data.
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipRef menu;
  std::vector<engine::AudioClipRef> loop;

  void OnSceneLoaded(const engine::SceneInfo& scene);
  void ToggleMusic();
  void ToggleSound();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void PlayBgm(const engine::AudioClipRef& clip);
  bool subscribed_ = false;
};

}  // namespace shell
