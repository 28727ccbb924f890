// The music and sound-effect players and the menu's two switch buttons.

#include <deque>
#include <functional>

#include "data/save_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "shell/button_state_controller.h"
#include "shell/music_player.h"
#include "shell/sfx_player.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioEvent;

class AudioPlayersTest : public test::EngineTest {
 protected:
  AudioPlayersTest() : audio(engine::Audio::InstallRecording(engine())) {
    // A static flag outlives the test that changed it, so it is put back before the players exist.
    shell::MusicPlayer::globalSoundState = true;
    data::SaveSystem::CreateInstance();  // persistent, with the default state
    auto clip = [](const char* name) { return engine::Audio::MakeClip(name, 30.0f); };
    menuTune = clip("menu");
    tunes = {clip("match_a"), clip("match_b")};
    // Seventeen clips with ids 0 to 16, which makes 17 the first id past the end.
    for (int id = 0; id <= 16; ++id) effects.push_back(engine::Audio::MakeClip("sfx_" + std::to_string(id), 0.5f));
    engine().scenes().Register("Init", 1, [this] {
      auto& musicObject = engine::CreateGameObject("MusicPlayer");
      musicObject.SetTag("MusicPlayer");
      auto& music = musicObject.AddComponent<shell::MusicPlayer>();
      music.audioSource = &musicObject.AddComponent<engine::AudioSource>();
      music.menu = menuTune;
      music.loop = tunes;
      auto& sfxObject = engine::CreateGameObject("SfxPlayer");
      auto& sfx = sfxObject.AddComponent<shell::SfxPlayer>();
      sfx.availableSfx = effects;
      // The recorder reports a source under its object's name, so these two names are what
      // PlaysOn() is asked for.
      auto& oneshot = engine::CreateGameObject("oneshot", &sfxObject.transform()).AddComponent<engine::AudioSource>();
      auto& looped = engine::CreateGameObject("looped", &sfxObject.transform()).AddComponent<engine::AudioSource>();
      sfx.oneshotAso = &oneshot;
      sfx.loopedAso = &looped;
    });
    // The other scenes are empty: any sound after the boot comes from the players made in "Init".
    engine().scenes().Register("Menu", 2, [] {});
    engine().scenes().Register("Game", 3, [] {});
    engine().scenes().Register("Skins", 4, [] {});
  }

  void Boot() {
    ASSERT_TRUE(engine().Boot("Init"));
    Step();
  }
  // Counts looped and one-shot starts alike and leaves out other actions. The result is a copy, so
  // it must be fetched again after further steps.
  std::vector<AudioEvent> PlaysOn(const std::string& source) const {
    std::vector<AudioEvent> found;
    for (const AudioEvent& e : audio.events())
      if (e.source == source && (e.action == "play" || e.action == "oneshot")) found.push_back(e);
    return found;
  }
  void Load(const char* scene) {
    engine().scenes().LoadScene(scene);
    Step();
  }

  // A switch button of the menu's shape, its image on its own object.
  struct SwitchButton {
    shell::ButtonStateController* controller;
    engine::Image* image;
    engine::SpritePtr sprite() const { return image->sprite(); }
  };
  SwitchButton& MakeSwitch(shell::ButtonStateController::SoundType type) {
    auto& object = engine::CreateGameObject("SwitchButton");
    auto& controller = object.AddComponent<shell::ButtonStateController>();
    controller.type = type;
    controller.availableStates = {offSprite, onSprite};
    engine::GameObject& icon = engine::CreateGameObject("Icon", &object.transform());
    controller.buttonImage = &icon;
    switches_.push_back({&controller, &icon.AddComponent<engine::Image>()});
    return switches_.back();
  }

  engine::RecordingAudio& audio;
  uint32_t pixel_ = 0xffffffffu;
  engine::SpritePtr onSprite = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, &pixel_, "on"));
  engine::SpritePtr offSprite = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, &pixel_, "off"));
  std::deque<SwitchButton> switches_;
  engine::AudioClipRef menuTune;
  std::vector<engine::AudioClipRef> tunes;
  std::vector<engine::AudioClipRef> effects;
};

TEST_F(AudioPlayersTest, MenuTuneStartsOnceAndMatchTunesDoNotRestartNeedlessly) {
  Boot();
  ASSERT_EQ(PlaysOn("MusicPlayer").size(), 1u);
  EXPECT_EQ(PlaysOn("MusicPlayer")[0].clip, "menu");
  Load("Skins");
  Load("Menu");  // the menu tune already plays: no restart
  EXPECT_EQ(PlaysOn("MusicPlayer").size(), 1u);
  for (int match = 0; match < 8; ++match) Load("Game");  // some draws repeat the tune on the source
  size_t plays = PlaysOn("MusicPlayer").size();
  // The menu's start plus at least one, as the first match has to replace the menu tune.
  EXPECT_GE(plays, 2u);
  // A restart on every load would give 1 + 8 = 9 starts; fewer means that some match drew the tune
  // already playing.
  EXPECT_LT(plays, 9u);
  Load("Menu");
  EXPECT_EQ(PlaysOn("MusicPlayer").back().clip, "menu");
  EXPECT_EQ(PlaysOn("MusicPlayer").size(), plays + 1);
}

TEST_F(AudioPlayersTest, SoundSwitchOffSilencesEffectsButStillDrawsTheRandomOne) {
  data::SaveSystem::Instance().gameData().GetGameDatabase().soundState = false;
  Boot();
  EXPECT_FALSE(shell::MusicPlayer::globalSoundState);
  shell::SfxPlayer& sfx = *shell::SfxPlayer::instance;
  engine::Random::InitState(5);
  uint32_t before = engine::Random::NextUInt();
  engine::Random::InitState(5);
  sfx.PlaySfx(-1, 1.0f);
  EXPECT_NE(engine::Random::NextUInt(), before);  // the draw happened
  sfx.PlaySfx(0, 1.0f);
  sfx.PlaySfxLooped(7);
  EXPECT_TRUE(PlaysOn("oneshot").empty());
  EXPECT_TRUE(PlaysOn("looped").empty());
  shell::MusicPlayer::SetSoundOn(true);
  sfx.PlaySfx(4, 0.25f);
  ASSERT_EQ(PlaysOn("oneshot").size(), 1u);
  EXPECT_EQ(PlaysOn("oneshot")[0], (AudioEvent{"oneshot", "oneshot", "sfx_4", 0.25f}));
}

TEST_F(AudioPlayersTest, BoostLoopStartsOnceWhileCalledEveryFrame) {
  Boot();
  shell::SfxPlayer& sfx = *shell::SfxPlayer::instance;
  // Five calls over five frames have to leave a single start, since a restart each frame would
  // keep cutting the loop back to its beginning.
  for (int frame = 0; frame < 5; ++frame) {
    sfx.PlaySfxLooped(7);
    Step();
  }
  ASSERT_EQ(PlaysOn("looped").size(), 1u);
  EXPECT_EQ(PlaysOn("looped")[0].clip, "sfx_7");
  EXPECT_FLOAT_EQ(PlaysOn("looped")[0].volume, 0.5f);
  sfx.StopLoopedSfx(7);
  EXPECT_FALSE(sfx.loopedAso->isPlaying());
}

TEST_F(AudioPlayersTest, UnknownEffectIdsAreRefusedWithALogLine) {
  Boot();
  // -1 is missing here because it asks for a random effect; -2 and 17 are the nearest ids outside
  // the valid range.
  for (int bad : {-2, 17, 1000}) {
    shell::SfxPlayer::instance->PlaySfx(bad, 1.0f);
    shell::SfxPlayer::instance->PlaySfxLooped(bad);
  }
  EXPECT_TRUE(PlaysOn("oneshot").empty());
  EXPECT_TRUE(PlaysOn("looped").empty());
  // Three ids, each refused by both methods, give six lines.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 6);
}

TEST_F(AudioPlayersTest, MutedMusicPlaysOnAndSwitchButtonsFlipSavedAndLiveState) {
  data::SaveSystem::Instance().gameData().GetGameDatabase().musicState = false;
  Boot();
  engine::AudioSource& music = *shell::MusicPlayer::instance->audioSource;
  EXPECT_TRUE(music.mute());
  EXPECT_TRUE(music.isPlaying());  // muted, not stopped

  SwitchButton& button = MakeSwitch(shell::ButtonStateController::SoundType::Music);
  Step();
  EXPECT_EQ(button.sprite(), offSprite);
  button.controller->ChangeState();
  EXPECT_TRUE(data::SaveSystem::Instance().gameData().GetGameDatabase().musicState);
  EXPECT_FALSE(music.mute());
  EXPECT_EQ(button.sprite(), onSprite);
}

TEST_F(AudioPlayersTest, LiveSwitchesAndTheirButtonsFollowEveryReplacedState) {
  struct Case {
    const char* name;
    bool music, sound;
    std::function<void()> replace;
  };
  auto backup = [](bool music, bool sound) {
    return [music, sound] {
      data::DataKeeper restored;
      restored.gameDatabase->musicState = music;
      restored.gameDatabase->soundState = sound;
      data::SaveSystem::Instance().gameData().SetDataKeeper(std::move(restored));
    };
  };
  const Case cases[] = {
      {"a backup with both off", false, false, backup(false, false)},
      {"a backup with music only", true, false, backup(true, false)},
      {"a fresh start", true, true, [] { data::SaveSystem::Instance().ResetData(); }},
  };
  Boot();
  engine::AudioSource& music = *shell::MusicPlayer::instance->audioSource;
  SwitchButton& musicButton = MakeSwitch(shell::ButtonStateController::SoundType::Music);
  SwitchButton& soundButton = MakeSwitch(shell::ButtonStateController::SoundType::Sound);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.replace();
    EXPECT_EQ(music.mute(), !c.music);
    EXPECT_EQ(shell::MusicPlayer::globalSoundState, c.sound);
    EXPECT_EQ(musicButton.sprite(), c.music ? onSprite : offSprite);
    EXPECT_EQ(soundButton.sprite(), c.sound ? onSprite : offSprite);
    // A press after the replacement leaves the saved and the live switch agreeing.
    for (SwitchButton* button : {&musicButton, &soundButton}) {
      button->controller->ChangeState();
      const data::GameDatabase& saved = data::SaveSystem::Instance().gameData().GetGameDatabase();
      EXPECT_EQ(music.mute(), !saved.musicState);
      EXPECT_EQ(shell::MusicPlayer::globalSoundState, saved.soundState);
    }
    EXPECT_EQ(musicButton.sprite(), c.music ? offSprite : onSprite);
    EXPECT_EQ(soundButton.sprite(), c.sound ? offSprite : onSprite);
  }
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
