#pragma once
// A small hand-built arena for the match's components: the controllers of the
// "Game" scene with plain templates, a player and no bots unless a test asks.

#include <string>
#include <vector>

#include "arena/bot_controller.h"
#include "data/catalogs/booster_database.h"
#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "tests/support/engine_fixture.h"

namespace test {

struct ArenaTemplates {
  engine::ObjectTemplate playerSegment;
  engine::ObjectTemplate botSegment;
  engine::ObjectTemplate food;
  engine::ObjectTemplate bot;
  engine::ObjectTemplate marker;
  engine::ObjectTemplate location;
  engine::ObjectTemplate row;  // a leaderboard row: rank, name and score labels
  engine::ObjectTemplate boosterButton;
  engine::ObjectTemplate boosterPickup;
  std::vector<engine::ObjectTemplate> particles;
};
const ArenaTemplates& Templates();

// Five boosters, in type order, each lasting 2 s at stage 0 and 4 s at stage 1;
// picking booster i up plays effect 8 + i.
const data::BoosterDatabase& TestBoosters();

struct ArenaOptions {
  int mode = 8;  // None: no clock, the scene's defaults
  int bots = 0;
  int foods = 0;
  int startLength = 5;
  bool withPlayer = true;
};

class ArenaTest : public EngineTest {
 protected:
  ArenaTest();
  ~ArenaTest() override;

  // Loads a "Game" scene built from `options` and runs its first frame.
  void LoadArena(const ArenaOptions& options = {});

  arena::PlayerController* player() const { return arena::GameController::mainPlayerController.get(); }
  arena::GameController& controller() const { return *arena::GameController::Instance; }
  // A bot standing at `position`, heading +x, with exactly `length` segments and no
  // decisions of its own (clear `isCrazy` to let it go).
  arena::BotController& MakeBot(const engine::Vector3& position, int length);
  // A resting food of the given kind at `position`.
  arena::FoodController& MakeFood(const engine::Vector3& position, bool ghost = false);
  // Active objects tagged `tag`, counted.
  int CountTagged(const std::string& tag) const;
  // Sets a snake's length exactly and ends its growth.
  static void SetLength(arena::Snake& snake, int length);

 private:
  void RegisterScene();
  bool withPlayer_ = true;
};

}  // namespace test
