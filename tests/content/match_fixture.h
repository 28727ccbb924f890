#pragma once
// A whole "Game" scene for end-to-end matches: every engine facility installed
// headless, sounds recorded, the save service started, scripted steering.

#include "arena/player_controller.h"
#include "data/game_enums.h"
#include "data/player_records.h"
#include "engine/audio/recording_audio.h"
#include "tests/support/engine_fixture.h"

namespace test {

class MatchTest : public EngineTest {
 protected:
  MatchTest();

  // Loads "Game" in `mode` and runs its first frame.
  void Start(data::GameMode mode);

  arena::PlayerController* player() const;
  data::PlayerActivityDatabase& Activity();
  int panelAppearances() const;
  // One-shot sounds played so far with the clip of effect `id`.
  int EffectsPlayed(int id) const;
  // Plays of the looped source with the clip of effect `id`.
  int LoopsStarted(int id) const;

  // The player circles where it is, in its shield, out of harm's way: the pointer
  // stays a little to the left of its heading.
  void Circle(double seconds);
  // Steers the player straight at the nearest wall until it dies there.
  void RunIntoTheBorder();

  engine::RecordingAudio& audio;

 private:
  engine::ObjectRef panel_;
};

}  // namespace test
