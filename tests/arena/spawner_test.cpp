// The bot spawner's schedule, its grid and its hand-over of bots that find no room.

#include "arena/bot_spawner.h"
#include "arena/collision_checker.h"
#include "engine/core/game_object.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector3;

class SpawnerTest : public test::ArenaTest {
 protected:
  arena::BotSpawner& spawner() { return *arena::BotSpawner::instance; }
  // Takes the occupancy out of the probes' hands.
  void SetAllLocationsFree(bool free) {
    for (auto& location : spawner().availableSpawnLocations) {
      location->CancelInvoke();
      location->isFree = free;
    }
  }
};

TEST_F(SpawnerTest, ElevenBotsAtOnceThenOneEveryFourTenthsOfASecond) {
  LoadArena({.bots = 25, .withPlayer = false});
  arena::GameController::canRespawnDeadBots = false;  // count the schedule's bots only
  SetAllLocationsFree(true);                           // every draw succeeds
  auto spawned = [] { return arena::BotSpawner::masterBotCounter; };
  EXPECT_EQ(spawned(), 11);
  EXPECT_EQ(spawner().GetAvailableBotsCount(), 11);
  EXPECT_EQ(CountTagged("Effect-12"), 12);  // the twelfth bot's effect shows 0.4 s early
  // Bot k (from 12 on) comes 0.4 × (k − 11) s after the first frame.
  RunFor(0.35);
  EXPECT_EQ(spawned(), 11);
  RunFor(0.1);
  EXPECT_EQ(spawned(), 12);
  RunFor(4.9);
  EXPECT_EQ(spawned(), 24);
  RunFor(0.3);
  EXPECT_EQ(spawned(), 25);
  RunFor(3);
  EXPECT_EQ(spawned(), 25);
  EXPECT_NE(engine::FindObject("Bot-1"), nullptr);
}

TEST_F(SpawnerTest, GridOfSixtyFourNamedLocations) {
  LoadArena({.withPlayer = false});
  ASSERT_EQ(spawner().availableSpawnPoints.size(), 64u);
  EXPECT_EQ(spawner().availableSpawnPoints[9], Vector3(-56, -56, 0));
  EXPECT_EQ(spawner().availableSpawnLocations[9]->gameObject().name(), "SpawnLocation-4");
  EXPECT_EQ(spawner().availableSpawnLocations[9]->transform().position(), Vector3(-56, -56, 0));
}

TEST_F(SpawnerTest, AFullGridHoldsTheBotUntilALocationFrees) {
  LoadArena({.withPlayer = false});
  arena::GameController::isGameStarted = false;  // spawned bots stand where they appear
  SetAllLocationsFree(false);
  spawner().SpawnBotFromDeadSnake(3);  // must not hang the frame
  Step(30);
  EXPECT_EQ(spawner().GetAvailableBotsCount(), 0);
  spawner().availableSpawnLocations[17]->isFree = true;
  for (int frame = 0; frame < 600 && arena::BotSpawner::masterBotCounter == 0; ++frame) Step();
  ASSERT_EQ(arena::BotSpawner::masterBotCounter, 1);
  EXPECT_EQ(engine::FindObject("Bot-1")->transform().position(), spawner().availableSpawnPoints[17]);
  // The others follow, one draw per frame each (and meet their end on the same spot).
  for (int frame = 0; frame < 1200 && arena::BotSpawner::masterBotCounter < 3; ++frame) Step();
  EXPECT_EQ(arena::BotSpawner::masterBotCounter, 3);
}

TEST_F(SpawnerTest, DeathsBringReplacementsOnlyWhereTheModeRespawns) {
  for (bool respawn : {true, false}) {
    LoadArena({.bots = 3, .withPlayer = false});
    arena::GameController::canRespawnDeadBots = respawn;
    auto* bot = spawner().availableBotsInGame[1]->GetComponent<arena::BotController>();
    bot->Die();
    EXPECT_EQ(spawner().GetAvailableBotsCount(), respawn ? 3 : 2);
    Step();
    EXPECT_EQ(engine::FindObject("Bot-4") != nullptr, respawn);
  }
}

}  // namespace
