#include "shell/music_player.h"

#include "data/save_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "shell/button_state_controller.h"

namespace shell {

engine::Ref<MusicPlayer> MusicPlayer::instance;
bool MusicPlayer::globalSoundState = true;

void MusicPlayer::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  instance = this;
}

void MusicPlayer::OnEnable() {
  // One subscription for the player's life: a second one would draw a second tune.
  if (subscribed_) return;
  subscribed_ = true;
  engine::Engine::Current().scenes().sceneLoaded.Add([this](const engine::SceneInfo& s) { OnSceneLoaded(s); }, this);
}

void MusicPlayer::Start() {
  FollowSavedSwitches();
  // A restored backup or a fresh start brings its own switches; the buttons that
  // show them follow too.
  data::SaveSystem::Instance().gameData().replaced.Add(
      [this] {
        FollowSavedSwitches();
        for (ButtonStateController* button : engine::FindObjectsOfType<ButtonStateController>()) button->ChangeSprite();
      },
      this);
  PlayBgm(menu);
}

void MusicPlayer::FollowSavedSwitches() {
  const data::GameDatabase& saved = data::SaveSystem::Instance().gameData().GetGameDatabase();
  SetSoundOn(saved.soundState);
  SetMusicOn(saved.musicState);
}

void MusicPlayer::OnSceneLoaded(const engine::SceneInfo& scene) {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  if (scene.name == "Game") {
    if (loop.empty()) {
      engine::Log::Error("MusicPlayer has no match tunes");
      return;
    }
    // The emptiness check must come first, as no index into an empty `loop` is valid.
    const engine::AudioClipRef& tune = loop[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(loop.size())))];
    if (source->clip() == tune) return;  // plays on without a restart
    PlayBgm(tune);
  } else if (scene.name == "Menu") {
    if (source->clip() == menu) return;
    PlayBgm(menu);
  }
}

void MusicPlayer::PlayBgm(const engine::AudioClipRef& clip) {
  engine::AudioSource* source = audioSource.get();
  // An empty clip is ignored, and whatever plays now goes on.
  if (!source || !clip) return;
  source->SetClip(clip);
  source->Play();
}

void MusicPlayer::SetMusicOn(bool on) {
  if (engine::AudioSource* source = audioSource.get()) source->SetMute(!on);
}

}  // namespace shell
