#include "shell/button_state_controller.h"

#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "shell/music_player.h"

namespace shell {

void ButtonStateController::Start() {
  if (engine::GameObject* holder = buttonImage.get()) r_ = holder->GetComponent<engine::Image>();
  ChangeSprite();
}

void ButtonStateController::OnEnable() { ChangeSprite(); }

void ButtonStateController::ChangeSprite() {
  const data::GameDatabase& saved = data::SaveSystem::Instance().gameData().GetGameDatabase();
  // The flag doubles as the index into `availableStates`: a saved true picks [1].
  bool on = type == SoundType::Sound ? saved.soundState : type == SoundType::Music ? saved.musicState : false;
  if (engine::Image* image = r_.get()) image->SetSprite(availableStates[on ? 1 : 0]);
}

void ButtonStateController::ChangeState() {
  data::GameDatabase& saved = data::SaveSystem::Instance().gameData().GetGameDatabase();
  MusicPlayer* music = MusicPlayer::instance.get();
  if (type == SoundType::Sound) {
    saved.soundState = !saved.soundState;
    MusicPlayer::SetSoundOn(saved.soundState);
  } else if (type == SoundType::Music) {
    saved.musicState = !saved.musicState;
    if (music) music->SetMusicOn(saved.musicState);
  }
  ChangeSprite();
}

}  // namespace shell
