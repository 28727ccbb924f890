// A bot's decisions in hand-built arenas: its target, its sensor, and the physics
// contacts and occupancy that drive the match.

#include "arena/bodypart_controller.h"
#include "arena/bot_rules.h"
#include "arena/bot_sensor_controller.h"
#include "arena/bot_spawner.h"
#include "arena/collision_checker.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector3;

// Places bots, food, borders and the player at chosen points and checks what the bots decide and
// what contacts do to them. Target choice is called directly, without a frame, so moved colliders
// have to be synchronised by hand first. The sensor, death and occupancy tests run frames instead
// and let physics report the overlaps. Distances are chosen to fall clearly on one side of each
// range, so small movements during a frame do not change the outcome.
class BotTest : public test::ArenaTest {
 protected:
  // The point the bot's next target choice draws first, without using up the draw.
  Vector3 NextRandomPoint(uint64_t seed) {
    // Seeding once for this draw and again afterwards puts the generator back in the same state.
    // The match holds only while the random point is the first thing the target choice draws.
    engine::Random::InitState(seed);
    Vector3 p = arena::GameController::GetRandomPositionInMap();
    engine::Random::InitState(seed);
    return p;
  }
  engine::GameObject& MakeBorder(const Vector3& position, const Vector3& size) {
    engine::GameObject& border = engine::CreateGameObject("Border");
    border.SetTag("Border");
    border.SetLayer(engine::Layers::kSnake);
    border.transform().SetPosition(position);
    border.AddComponent<engine::BoxCollider>().SetSize(size);
    return border;
  }
};

TEST_F(BotTest, TargetChoiceInHandBuiltArenas) {
  struct Case {
    const char* name;
    std::vector<Vector3> foods;
    Vector3 otherBot;     // zero: none
    Vector3 playerBody;   // zero: none
    int expectedFood;     // -1: the random point
  };
  const Case cases[] = {
      {"nearest food", {{4, 0, 0}, {0, 2.5f, 0}, {-3, 0, 0}}, {}, {}, 1},
      {"a threat beats food", {{1, 1, 0}}, {3, 0, 0}, {}, -1},
      {"a threat beyond 5 is none", {{1, 1, 0}}, {6.5f, 0, 0}, {}, 0},
      {"the player's body is no threat", {{0, 3, 0}}, {}, {2, 0, 0}, 0},
      {"nothing near: a random point", {}, {}, {}, -1},
      {"food beyond 5 is not seen", {{5.8f, 0, 0}}, {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadArena({.withPlayer = c.playerBody != Vector3(0)});
    arena::BotController& bot = MakeBot(Vector3(50, 50, 0), 5);
    for (const Vector3& food : c.foods) MakeFood(Vector3(50, 50, 0) + food);
    if (c.otherBot != Vector3(0)) MakeBot(Vector3(50, 50, 0) + c.otherBot, 5);
    // The player's segments are all stacked 2 units from the bot, nearer than the food at 3. The
    // food still wins, so the body is not taken for a threat.
    if (c.playerBody != Vector3(0))
      for (const auto& part : player()->bodyParts) part->transform().SetPosition(Vector3(50, 50, 0) + c.playerBody);
    // No frame runs between the placing and the query, so without this the physics queries could
    // still see the old positions.
    engine::Physics::SyncTransforms();
    // Seeding comes after all the set-up, so nothing drawn while building the arena can shift the
    // point.
    Vector3 random = NextRandomPoint(77);
    Vector3 target = bot.GetNewTargetForBot();
    Vector3 expected = c.expectedFood < 0 ? random : Vector3(50, 50, 0) + c.foods[static_cast<size_t>(c.expectedFood)];
    EXPECT_EQ(target, expected);
  }
}

TEST_F(BotTest, TheSensorTurnsTheBotBackFromWhatLiesAheadButNotFromItsOwnBody) {
  LoadArena({.withPlayer = false});
  arena::BotController& bot = MakeBot(Vector3(0, 0, 0), 5);
  auto* sensor = bot.gameObject().GetComponentInChildren<arena::BotSensorController>();
  ASSERT_NE(sensor, nullptr);
  bot.botTargetPoint = Vector3(0, 0, 0);
  // Its own segment straight ahead changes nothing.
  bot.bodyParts[2]->transform().SetPosition(Vector3(3, 0, 0));
  bot.moveSpeedBoost = 2;
  Step();
  EXPECT_FALSE(sensor->isTouchingAnything);
  EXPECT_EQ(bot.moveSpeedBoost, 2.0f);
  // A wall 5 ahead: the boost ends and the bot heads 2.5 times as far behind itself.
  bot.bodyParts[2]->transform().SetPosition(Vector3(-3, 0, 0));
  MakeBorder(Vector3(5, 0, 0), Vector3(1, 10, 1));
  Step();
  EXPECT_TRUE(sensor->isTouchingAnything);
  // The wall is 1 wide and centred on x = 5, so its near face is at 4.5. Evasion goes 2.5 times
  // that distance behind the head: -2.5 * 4.5 = -11.25, which is why the target must lie below
  // -10.
  EXPECT_NEAR(sensor->collisionPoint.x, 4.5f, 1e-4f);
  EXPECT_EQ(bot.moveSpeedBoost, 1.0f);
  Vector3 expected = arena::EvasionPoint(Vector3(0, 0, 0), sensor->collisionPoint);
  EXPECT_NEAR(bot.botTargetPoint.x, expected.x, 1e-4f);
  EXPECT_LT(bot.botTargetPoint.x, -10.0f);
  EXPECT_EQ(bot.myTargetInScene->transform().position(), bot.botTargetPoint);
}

TEST_F(BotTest, TwoBotsMeetingHeadOnBothDieWithoutPrize) {
  LoadArena({.withPlayer = false});
  // With respawning on, a replacement bot could enter the arena and disturb the result.
  arena::GameController::canRespawnDeadBots = false;
  arena::BotController& a = MakeBot(Vector3(0, 20, 0), 9);
  arena::BotController& b = MakeBot(Vector3(30, 20, 0), 9);
  // The bots are destroyed during the steps, so the test keeps object references, which turn
  // false, and does not touch the bots themselves again.
  engine::ObjectRef aRef = &a.gameObject(), bRef = &b.gameObject();
  // The bots are built 30 apart, so neither meets the other before both are complete; this move
  // then puts the heads in contact.
  b.transform().SetPosition(Vector3(0.3f, 20, 0));
  Step(2);
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(CountTagged("GhostFood"), 10);  // 5 each: neither grew before dying
}

TEST_F(BotTest, ThePlayerRunningIntoABotsBodyDiesAndFeedsTheBot) {
  LoadArena();
  Step(10);
  arena::BotController& bot = MakeBot(Vector3(40, 0, 0), 30);
  for (const auto& part : bot.bodyParts) part->transform().SetPosition(player()->transform().position());
  Step(2);
  EXPECT_EQ(player(), nullptr);
  EXPECT_TRUE(controller().gameoverHasRun());
  // The prize is not read in the frames of the death itself; a few more let the bot grow from 30
  // to 31.
  Step(3);
  EXPECT_EQ(bot.totalBodyParts, 31);  // the prize for the player's 5 segments
}

TEST_F(BotTest, SpawnLocationsMeasureOccupancyEveryHalfSecond) {
  LoadArena({.withPlayer = false});
  arena::CollisionChecker& location = *arena::BotSpawner::instance->availableSpawnLocations[27];
  Vector3 at = location.transform().position();
  RunFor(0.6);
  EXPECT_TRUE(location.isFree);
  arena::BotController& bot = MakeBot(at + Vector3(8, 0, 0), 5);
  // Occupancy is measured every 0.5 s, so 0.55 s is sure to contain a measurement made after the
  // bot was placed.
  RunFor(0.55);
  EXPECT_FALSE(location.isFree);
  bot.transform().SetPosition(at + Vector3(0, 30, 0));
  // The segments are moved along with the head, as they would otherwise be left near the location
  // and could still occupy it.
  for (const auto& part : bot.bodyParts) part->transform().SetPosition(at + Vector3(0, 30, 0));
  RunFor(0.55);
  EXPECT_TRUE(location.isFree);
}

}  // namespace
