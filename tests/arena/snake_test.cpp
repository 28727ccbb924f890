// Growth, boosting, the kill prize, the contact rules and the death of snakes.

#include <string>

#include "arena/bodypart_controller.h"
#include "arena/bot_spawner.h"
#include "arena/food_spawner.h"
#include "arena/magnet_collision_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector3;

class SnakeTest : public test::ArenaTest {};

TEST_F(SnakeTest, GrowsOneSegmentPerFrameWithTheFirstAtOnce) {
  LoadArena({.startLength = 5});
  // The first frame's start adds one and its end another; then one per frame.
  std::vector<int> lengths{player()->totalBodyParts};
  // The load leaves 2 segments and three frames bring 3, 4 and 5. The fourth frame adds nothing,
  // as the starting length of 5 is reached.
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    lengths.push_back(player()->totalBodyParts);
  }
  EXPECT_EQ(lengths, (std::vector<int>{2, 3, 4, 5, 5}));
  EXPECT_EQ(player()->bodyParts.size(), 5u);
  EXPECT_EQ(player()->bodyParts[3]->gameObject().name(), "Body-3");
  EXPECT_EQ(player()->bodyParts[3]->partIndex, 3);
  // The depth fits 0.0001 × (index + 1), so segment 3 lies at 0.0004 and each later one a little
  // further along z.
  EXPECT_NEAR(player()->bodyParts[3]->transform().localPosition().z, 0.0004f, 1e-7f);
  EXPECT_FLOAT_EQ(player()->moveSpeed, 8.0f - 0.0015f * 5);
}

TEST_F(SnakeTest, SegmentsTrailTheHeadWithoutPassingIt) {
  LoadArena();
  Step(10);
  arena::PlayerController& p = *player();
  arena::GameController::isGameStarted = false;  // the head stands where it is put
  p.transform().SetPosition(Vector3(10, 0, 0));
  Step(120);
  ASSERT_EQ(p.bodyParts.size(), 5u);  // an empty body would pass the loop unseen
  for (const auto& part : p.bodyParts) {
    EXPECT_NEAR(part->transform().position().x, 10.0f, 0.05f);
    EXPECT_LE(part->transform().position().x, 10.0f);
  }
}

TEST_F(SnakeTest, FoodFoodGhostFoodFoodGrowsAtTheGhostFood) {
  LoadArena();
  Step(10);
  arena::PlayerController& p = *player();
  struct Meal {
    bool ghost;
    int lengthAfterAFewFrames;
  };
  for (Meal meal : {Meal{false, 5}, Meal{false, 5}, Meal{true, 6}, Meal{false, 6}, Meal{false, 6}, Meal{false, 7}}) {
    // The contact is handed over directly, without waiting for physics to find it. The frames
    // after it give the new segment time to appear.
    p.HandleContact(MakeFood(p.transform().position(), meal.ghost).gameObject());
    Step(3);
    EXPECT_EQ(p.totalBodyParts, meal.lengthAfterAFewFrames) << "after meal " << p.currentFoodToBodypartCounter;
  }
  EXPECT_EQ(CountTagged("Effect-3"), 6);  // one bite each
  EXPECT_EQ(CountTagged("Effect-0"), 2);  // the two growth steps
  EXPECT_EQ(CountTagged("Effect-5"), 2);
}

TEST_F(SnakeTest, AFoodCountsOnlyForItsFirstEater) {
  LoadArena();
  Step(10);
  arena::BotController& bot = MakeBot(Vector3(30, 0, 0), 5);
  arena::FoodController& food = MakeFood(Vector3(0, 0, 0));
  player()->HandleContact(food.gameObject());
  // No frame runs between these three calls, so the eaten food may still exist. It has to remember
  // that it was taken, or one food would count several times.
  player()->HandleContact(food.gameObject());  // head and magnet in one pass
  bot.HandleContact(food.gameObject());
  EXPECT_EQ(player()->currentFoodToBodypartCounter, 1);
  EXPECT_EQ(bot.currentFoodToBodypartCounter, 0);
  EXPECT_EQ(CountTagged("Effect-3"), 1);
}

TEST_F(SnakeTest, TheMagnetPassesOnlyFoodToThePlayer) {
  LoadArena();
  Step(10);
  engine::GameObject& circle = engine::CreateGameObject("Magnet", &player()->transform());
  auto& magnet = circle.AddComponent<arena::MagnetCollisionController>();
  magnet.rootParent = &player()->gameObject();
  arena::BotController& bot = MakeBot(Vector3(6, 0, 0), 9);
  engine::GameObject& pickup = engine::CreateGameObject("Pickup");
  pickup.SetTag("IngameBooster");
  // Touching a bot's head or body kills an unshielded player, so passing these contacts on would
  // end the match. The step below lets such a death take effect before the player is checked.
  magnet.HandleContact(bot.gameObject());
  magnet.HandleContact(bot.bodyParts[1]->gameObject());
  magnet.HandleContact(pickup);
  Step();
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->currentFoodToBodypartCounter, 0);
  magnet.HandleContact(MakeFood(Vector3(2, 2, 0), true).gameObject());
  EXPECT_EQ(player()->currentFoodToBodypartCounter, 1);
  // The ghost food grows the snake at count 1, where a normal food would have waited for count 3;
  // that brings 5 to 6.
  Step(3);
  EXPECT_EQ(player()->totalBodyParts, 6);
}

TEST_F(SnakeTest, TheHeadTurnsAFractionOfTheWayToThePointerEachFrame) {
  LoadArena();
  arena::PlayerController& p = *player();
  auto pointAt = [](Vector3 world) {
    Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::testing::MovePointer({screen.x, screen.y});
  };
  p.transform().SetPosition(Vector3(0));
  p.transform().SetRotation(engine::kIdentityRotation);
  // The factor (1, 1, 0) keeps the camera's x and y and drops its z, so that the point stays in
  // the plane of the snakes.
  pointAt(Vector3(0, 10, 0) + engine::Camera::main()->transform().position() * Vector3(1, 1, 0));
  Step();
  EXPECT_NEAR(p.transform().eulerAngles().z, 4.5f, 0.3f);  // 5 % of 90° at 60 frames per second
  EXPECT_NEAR(p.transform().position().x, 7.99f / 60, 0.01f);
  // The pointer right on the head: the wanted heading is +x.
  p.transform().SetRotation(engine::RotationZ(30));
  pointAt(p.transform().position());
  Step();
  // A zero direction has heading 0, so the head turns from 30° towards 0° by 5 %: 30 − 1.5 = 28.5.
  EXPECT_NEAR(p.transform().eulerAngles().z, 28.5f, 0.3f);
}

TEST_F(SnakeTest, BoostingCostsOneSegmentPerHundredFramesDownToThree) {
  LoadArena({.startLength = 4});
  Step(10);
  arena::PlayerController& p = *player();
  ASSERT_EQ(p.totalBodyParts, 4);
  engine::Input::testing::PressKey(engine::KeyCode::Space);
  // One frame short of the price, so the length is still 4; the single step below is the hundredth
  // boosted frame and takes the segment.
  Step(99);
  EXPECT_EQ(p.totalBodyParts, 4);
  EXPECT_TRUE(p.isBoosting());
  EXPECT_FLOAT_EQ(p.moveSpeedBoost, 2.0f);
  // At double speed the segments follow with a shorter delay, 0.08 instead of 0.12, and so fall
  // less far behind the head.
  EXPECT_FLOAT_EQ(p.bodypartsFollowDelay, 0.08f);
  Step();
  EXPECT_EQ(p.totalBodyParts, 3);
  Step();
  // The key is still held down here, so it is the length that ends the boost and not the input.
  EXPECT_FALSE(p.isBoosting());  // three segments: the boost stops by itself
  EXPECT_FLOAT_EQ(p.moveSpeedBoost, 1.0f);
  EXPECT_FLOAT_EQ(p.bodypartsFollowDelay, 0.12f);
  engine::Input::testing::ReleaseKey(engine::KeyCode::Space);
}

TEST_F(SnakeTest, ABotNeverBoostsItselfBelowThreeSegments) {
  LoadArena();
  arena::BotController& bot = MakeBot(Vector3(30, 0, 0), 3);
  // One short of 100, so the first boosted frame already reaches the price of a segment.
  bot.bodyReduceCounter = 99;
  bot.isCrazy = false;
  bot.botCanUseSpeedBoost = true;
  Step(12);  // a decision tick begins a boost: the 100th
  EXPECT_GT(bot.moveSpeedBoost, 1.0f);
  EXPECT_EQ(bot.totalBodyParts, 3);
  // The 0 proves that the hundredth frame did come. The length therefore stayed at 3 because of
  // the lower limit, not because the count never filled up.
  EXPECT_EQ(bot.bodyReduceCounter, 0);
}

TEST_F(SnakeTest, KillPrizeGoesToTheOwnerOfTheTouchedBody) {
  LoadArena();
  Step(10);
  // A victim of 57 segments is worth 57 / 10 = 5, rounded down, which takes the player from 5 to
  // 10.
  arena::BotController& bot = MakeBot(Vector3(3, 0, 0), 57);
  engine::ObjectRef botRef = &bot.gameObject();
  bot.HandleContact(player()->bodyParts[2]->gameObject());
  // Growth comes one segment per frame, so a prize of 5 needs at least five frames before the
  // length can be checked.
  Step(8);
  EXPECT_FALSE(botRef);
  EXPECT_EQ(player()->totalBodyParts, 5 + 5);
  EXPECT_EQ(CountTagged("Effect-1"), 1);
  EXPECT_EQ(CountTagged("Effect-6"), 1);
}

// Each row: what the player's head touches, with or without the shield.
TEST_F(SnakeTest, PlayerContactTable) {
  struct Row {
    const char* touched;
    bool shield;
    bool playerDies;
    int botGrowth;
  };
  // The player has 5 segments, so its death is worth the minimum prize of 1, paid only when a
  // bot's body was touched. Head contacts pay nobody. The shield stops bots but not the border,
  // and the player's own parts are harmless.
  const Row rows[] = {
      {"BotBody", false, true, 1}, {"BotBody", true, false, 0}, {"BotHead", false, true, 0},
      {"BotHead", true, false, 0}, {"Border", false, true, 0},  {"Border", true, true, 0},
      {"OwnBody", false, false, 0}, {"OwnHead", false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.touched) + (row.shield ? " with shield" : ""));
    // Each row loads a new arena, because the row before may have killed the player and ended the
    // match.
    LoadArena();
    Step(10);
    arena::PlayerController& p = *player();
    // The reference can be asked after the death whether the player still exists; p itself must
    // not be used then.
    engine::Ref<arena::PlayerController> playerRef = &p;
    p.SetShieldActivate(row.shield);
    arena::BotController& bot = MakeBot(Vector3(3, 0, 0), 9);
    engine::GameObject& border = engine::CreateGameObject("Border");
    border.SetTag("Border");
    std::string touched = row.touched;
    engine::GameObject& other = touched == "BotBody"   ? bot.bodyParts[4]->gameObject()
                                : touched == "BotHead" ? bot.gameObject()
                                : touched == "Border"  ? border
                                : touched == "OwnBody" ? p.bodyParts[1]->gameObject()
                                                       : p.gameObject();
    p.HandleContact(other);
    Step(3);
    EXPECT_EQ(!playerRef, row.playerDies);
    EXPECT_EQ(controller().gameoverHasRun(), row.playerDies);
    EXPECT_EQ(bot.totalBodyParts, 9 + row.botGrowth);
  }
}

// Each row: what a bot's head touches; the player's shield never protects the bot.
TEST_F(SnakeTest, BotContactTable) {
  struct Row {
    const char* touched;
    bool botDies;
    int playerGrowth;
    int otherBotGrowth;
  };
  // The bot has 20 segments, so its killer earns 2. Only the owner of a touched body earns them,
  // and the shielded row expects the same result as the plain one.
  const Row rows[] = {
      {"PlayerBody", true, 2, 0}, {"PlayerBodyShielded", true, 2, 0}, {"PlayerHead", true, 0, 0},
      {"OtherBotBody", true, 0, 2}, {"OtherBotHead", true, 0, 0}, {"OwnBody", false, 0, 0},
      {"OwnHead", false, 0, 0}, {"Border", true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.touched);
    LoadArena();
    Step(10);
    arena::PlayerController& p = *player();
    std::string touched = row.touched;
    p.SetShieldActivate(touched == "PlayerBodyShielded");
    arena::BotController& bot = MakeBot(Vector3(3, 0, 0), 20);
    arena::BotController& other = MakeBot(Vector3(-20, 0, 0), 9);
    engine::ObjectRef botRef = &bot.gameObject();
    engine::GameObject& border = engine::CreateGameObject("Border");
    border.SetTag("Border");
    // The prefix matches both the plain and the shielded row, which touch the same segment and
    // differ only in the shield set above.
    engine::GameObject& target = touched.starts_with("PlayerBody") ? p.bodyParts[1]->gameObject()
                                 : touched == "PlayerHead"         ? p.gameObject()
                                 : touched == "OtherBotBody"       ? other.bodyParts[2]->gameObject()
                                 : touched == "OtherBotHead"       ? other.gameObject()
                                 : touched == "OwnBody"            ? bot.bodyParts[5]->gameObject()
                                 : touched == "OwnHead"            ? bot.gameObject()
                                                                   : border;
    bot.HandleContact(target);
    // Three frames are enough for the largest prize in this table, 2 segments at one per frame.
    Step(3);
    EXPECT_EQ(!botRef, row.botDies);
    EXPECT_EQ(p.totalBodyParts, 5 + row.playerGrowth);
    EXPECT_EQ(other.totalBodyParts, 9 + row.otherBotGrowth);
  }
}

TEST_F(SnakeTest, ADeathLeavesGhostFoodAtEvenSegmentsAndOnlyOnce) {
  LoadArena();
  arena::BotController& bot = MakeBot(Vector3(40, 40, 0), 7);
  ASSERT_EQ(bot.bodyParts.size(), 7u);
  std::vector<Vector3> even;
  for (int i = 0; i < 7; i += 2) even.push_back(bot.bodyParts[static_cast<size_t>(i)]->transform().position());
  bot.Die();
  bot.Die();  // a second lethal contact in the same pass
  Step();
  std::vector<engine::GameObject*> ghosts = engine::FindGameObjectsWithTag("GhostFood");
  ASSERT_EQ(ghosts.size(), 4u);
  for (size_t i = 0; i < ghosts.size(); ++i) {
    EXPECT_EQ(ghosts[i]->transform().position(), even[i]);
    EXPECT_EQ(ghosts[i]->name(), "GhostFood-0");  // named by the normal food count
  }
  EXPECT_EQ(arena::FoodSpawner::instance->GetGhostFoodsInScene(), 4);
  EXPECT_EQ(arena::BotSpawner::instance->GetAvailableBotsCount(), 1);  // one replacement
}

TEST_F(SnakeTest, ThePlayersDeathEndsTheMatchOnce) {
  LoadArena();
  Step(10);
  arena::PlayerController& p = *player();
  p.KillPlayer();
  // The second call comes before any frame has run, so the player still exists and has to ignore
  // it; the death effect below must be there once.
  p.KillPlayer();
  EXPECT_TRUE(arena::GameController::isGameFinished);
  EXPECT_EQ(CountTagged("Effect-2"), 1);
  Step();
  EXPECT_EQ(player(), nullptr);
  // The segments and their holder have to go together with the head, or parts of a dead snake
  // would stay in the scene.
  EXPECT_EQ(CountTagged("PlayerBody"), 0);
  EXPECT_FALSE(engine().world().Find("Player-BodyPartsHolder"));
}

}  // namespace
