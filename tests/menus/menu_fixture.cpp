#include "tests/menus/menu_fixture.h"

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "api/toast_sink.h"
#include "data/save_file/save_file_reader.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/store/atomic_file.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "shell/music_player.h"
#include "shell/sfx_player.h"

namespace test {
namespace {

// The app's sound-effect player with the shipped clips, ids 0 to 16.
void CreateSfxPlayer() {
  engine::GameObject& object = engine::CreateGameObject("SfxPlayer");
  auto& sfx = object.AddComponent<shell::SfxPlayer>();
  // The position in the list is the effect id, so the clips must be loaded in this order without
  // gaps.
  for (int id = 0; id <= 16; ++id)
    sfx.availableSfx.push_back(
        engine::Audio::LoadClip(engine::AssetDirectory::PathOf("sounds/sfx_" + std::to_string(id) + ".wav")));
  sfx.oneshotAso = &engine::CreateGameObject("OneShotSource", &object.transform()).AddComponent<engine::AudioSource>();
  sfx.loopedAso = &engine::CreateGameObject("LoopedSource", &object.transform()).AddComponent<engine::AudioSource>();
}

}  // namespace

// The audio member is a reference and can only be bound here, so the recorder is in place before
// the other facilities.
MenuTest::MenuTest() : audio(engine::Audio::InstallRecording(engine())) {
  engine::Input::Install(engine(), nullptr);
  engine::Tweens::Install(engine());
  engine::Animations::Install(engine());
  engine::Render::Install(engine(), nullptr, {});
  engine::UI::Install(engine(), nullptr);
  // This flag is static and outlives a test, so it is set again for each one.
  shell::MusicPlayer::globalSoundState = true;
  std::string error;
  EXPECT_TRUE(engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
  engine::Localization::SetSelectedLocale(0);
  // Kept across the scene loads of the tests, as the app's start-up keeps them.
  engine::DontDestroyOnLoad(data::SaveSystem::Instance().gameObject());
  CreateSfxPlayer();
  api_ = &engine::CreateGameObject("ApiManager").AddComponent<api::ApiManager>();
  // Checks the duration and error flag of every toast here, so tests compare only the texts. The
  // handler captures this, which is why the destructor has to remove it.
  api::SetToastHandler([this](const std::string& note, float seconds, bool isError) {
    EXPECT_FLOAT_EQ(seconds, 2.0f);
    EXPECT_TRUE(isError);
    toasts_.push_back(note);
  });
  // The token is read only after registration has finished. The request list is then cleared, so
  // tests see just their own requests.
  EXPECT_EQ(Await(api().InsertProfile()), api::InsertProfileState::NoError);
  token = api().gameToken();
  backend().ClearRequests();
}

MenuTest::~MenuTest() {
  api::SetToastHandler({});
  engine::Render::ReleaseOffscreenTarget();
}

data::DataKeeper SavedOnFile() {
  data::SaveSystem::Instance().WaitForSaves();
  std::string bytes;
  if (!engine::ReadWholeFile(data::SaveSystem::FilePath(), bytes)) return {};
  auto read = data::save_file::ReadSaveFile(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(read.ok) << read.error;
  return read.state;
}

// Gives -1 when the backend has no balance for the token, which keeps that apart from a balance of
// 0.
int64_t MenuTest::BackendBalance() { return backend().service().CoinBalance(token).value_or(-1); }

std::optional<int> MenuTest::PendingAmount() {
  const data::Text& slot = state().GetGameDatabase().increaseHash;
  if (slot.empty()) return std::nullopt;
  return api::ReadCoinForm(
      api::CalculateHashCode::DecryptStringAES(slot.str(), api::CalculateHashCode::Key()));
}

int MenuTest::EffectsPlayed(int id) const {
  int count = 0;
  // The comparison adds 0 or 1 per event. It matches the whole clip name, so effect 1 does not
  // count sfx_10.
  for (const engine::AudioEvent& e : audio.events())
    count += e.action == "oneshot" && e.clip == "sfx_" + std::to_string(id);
  return count;
}

}  // namespace test
