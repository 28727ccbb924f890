#pragma once
// The menu scenes as the game builds them ("Menu", "Skins", and "Game" to leave
// for) against the test backend: every engine facility headless, sounds recorded,
// the backend client in place with this device registered, the saved state set up
// by the test before the first scene, and taps on elements through the UI's
// pointer router.

#include <functional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/support/backend_fixture.h"

namespace test {

// Installs the scene facilities of a headless engine, loads the string tables and
// registers the game's scenes: what every test of the menu scenes starts from.
void LoadGameScenes(engine::Engine& engine);

class MenuScenesTest : public BackendTest {
 protected:
  MenuScenesTest();
  ~MenuScenesTest() override;

  // Loads `scene` as the first scene, with the state that `prepare` made from the
  // saved one, and runs half a second.
  void Boot(const std::string& scene, const std::function<void(data::GameData&)>& prepare = {});
  const std::string& activeScene();
  static data::GameData& state();

  // The first object at a path of names from a root object ("Canvas/MainMenuPanel"),
  // or below `from`; null when there is none.
  static engine::GameObject* Find(const std::string& path);
  static engine::GameObject* FindIn(engine::GameObject& from, const std::string& path);
  // Presses and releases the pointer on the middle of `element`, a frame apart; the
  // test fails when something else would take the tap there.
  void Tap(engine::GameObject& element);
  void Tap(const std::string& path);

  // The clips of the one-shot sounds played since the recording held `from` events.
  std::vector<std::string> EffectsSince(size_t from) const;
  // The titles of the game-log events the backend received.
  std::vector<std::string> GameLogTitles();
  // Gives the backend and the device the same balance.
  void Balance(int coins);

  engine::RecordingAudio& audio;
  std::vector<std::string> opened;  // addresses the app asked to open
};

}  // namespace test
