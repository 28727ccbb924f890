/*
 * Creates the two audio players and fills their fields by hand: clips are loaded by file name, and
 * each audio source is attached before its pointer is handed to the player. All of it happens
 * between BeginConstruction and EndConstruction, so a new field should be set inside that pair
 * too.
 */
#include "content/audio_players.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/store/asset_directory.h"
#include "shell/music_player.h"
#include "shell/sfx_player.h"

namespace content {
namespace {

constexpr int kSoundEffects = 17;  // ids 0 to 16
constexpr int kMatchTunes = 2;     // music_1 and music_2; music_0 is the menu tune

engine::AudioClipRef Sound(const std::string& name) {
  return engine::Audio::LoadClip(engine::AssetDirectory::PathOf("sounds/" + name + ".wav"));
}

}  // namespace

void CreateAudioPlayers() {
  engine::World& world = engine::Engine::Current().world();
  world.BeginConstruction();

  engine::GameObject& musicObject = engine::CreateGameObject("MusicPlayer");
  musicObject.SetTag("MusicPlayer");
  auto& music = musicObject.AddComponent<shell::MusicPlayer>();
  auto& musicSource = musicObject.AddComponent<engine::AudioSource>();
  musicSource.SetLoop(true);
  musicSource.SetVolume(0.6f);
  music.audioSource = &musicSource;
  music.menu = Sound("music_0");
  // loop[0] is music_1, one less than the number in the file's name.
  for (int i = 1; i <= kMatchTunes; ++i) music.loop.push_back(Sound("music_" + std::to_string(i)));

  engine::GameObject& sfxObject = engine::CreateGameObject("SfxPlayer");
  auto& sfx = sfxObject.AddComponent<shell::SfxPlayer>();
  // The position in the list is the effect's id, so the order matters: sfx_0 comes first and
  // sfx_16 last.
  for (int id = 0; id < kSoundEffects; ++id) sfx.availableSfx.push_back(Sound("sfx_" + std::to_string(id)));
  sfx.oneshotAso = &engine::CreateGameObject("OneShotSource", &sfxObject.transform()).AddComponent<engine::AudioSource>();
  sfx.loopedAso = &engine::CreateGameObject("LoopedSource", &sfxObject.transform()).AddComponent<engine::AudioSource>();

  world.EndConstruction();
}

}  // namespace content
