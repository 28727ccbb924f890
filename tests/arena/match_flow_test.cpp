// The match controller: each mode's row, the clocks, the ends of a match and the
// game-over sequence.

#include "arena/bodypart_controller.h"
#include "arena/bot_spawner.h"
#include "arena/camera_controller.h"
#include "arena/food_spawner.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/arena/arena_fixture.h"

namespace {

using arena::GameController;

// Runs whole matches in simulated time and checks how they start, keep time and score, end, and
// write their statistics. LoadArena applies a mode by number; the tests then let time pass, feed
// the player or kill a snake, and read the controller, the static match state and the saved
// activity. Ending a match slows time to a tenth, so delays after that point last ten times as
// long in these tests. Much of the match state is static and outlives an arena, so what one load
// leaves behind can show in the next.
class MatchFlowTest : public test::ArenaTest {
 protected:
  // Asks the save system anew on each call, so it also reads the right data after a reset and
  // reload.
  data::PlayerActivityDatabase& Activity() {
    return data::SaveSystem::Instance().gameData().GetPlayerActivityDatabase();
  }
  data::ModeActivity& Mode(data::GameMode mode) { return *data::SaveSystem::Instance().gameData().GetModeActivity(mode); }
  void Eat(int foods) {
    // Hands the food straight to the player's contact handler, so it is eaten without waiting for
    // a collision.
    for (int i = 0; i < foods; ++i) player()->HandleContact(MakeFood(player()->transform().position()).gameObject());
  }
  bool PanelShown() const { return controller().gameoverPanel->activeSelf(); }
};

TEST_F(MatchFlowTest, CreationAppliesTheModeAndResetsTheMatchState) {
  // Leftovers of an earlier match, all of which loading must clear.
  GameController::playerScore = 321;
  GameController::minimumSnakeBodyparts = 9;
  GameController::speedBoostButtonIsPressed = true;
  engine::Time::SetTimeScale(0.1f);
  LoadArena({.mode = 3, .withPlayer = false});  // BossHunt
  EXPECT_EQ(GameController::playerScore, 0);
  EXPECT_EQ(GameController::minimumSnakeBodyparts, 0);
  EXPECT_FALSE(GameController::speedBoostButtonIsPressed);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(GameController::initialBodyParts, 50);
  EXPECT_EQ(arena::FoodSpawner::maximumFoods, 0);
  EXPECT_FALSE(GameController::canTurnDeadSnakesIntoGhostfood);
  EXPECT_TRUE(GameController::isGameStarted);
  EXPECT_EQ(GameController::controlType, 1);  // the desktop steers with the mouse
  EXPECT_FALSE(controller().gameoverPanel->activeSelf());
  EXPECT_FALSE(controller().joystickController->activeSelf());
  controller().StartTheGame();
  EXPECT_TRUE(controller().joystickController->activeSelf());
}

TEST_F(MatchFlowTest, NoModeKeepsThePreviousFlagsAndRunsNoClock) {
  // The flags are static, so they outlive this arena. Mode 0 sets none of its own, and the second
  // load must show the values left here.
  LoadArena({.mode = 4, .withPlayer = false});  // GetTo turns ghost food and recycling off
  LoadArena({.mode = 0, .withPlayer = false});
  EXPECT_FALSE(GameController::canTurnDeadSnakesIntoGhostfood);
  EXPECT_FALSE(GameController::canSpawnNewFoodFromPickedupFoods);
  EXPECT_EQ(controller().clockKind(), arena::ClockKind::None);
  float before = GameController::remainingGameTime;
  RunFor(2);
  EXPECT_EQ(GameController::remainingGameTime, before);
  EXPECT_EQ(controller().timerText(), "");
}

TEST_F(MatchFlowTest, CountDownShowsMinutesAndSecondsAndEndsByTimeOut) {
  LoadArena({.mode = 1});
  player()->SetShieldActivate(true);  // the bots must not end this match early
  EXPECT_EQ(Activity().totalPlay, 1);
  // Eaten at the start, so that the food total at the end is at least two.
  Eat(2);
  EXPECT_EQ(controller().timerText(), "1:59");
  RunFor(1);
  EXPECT_EQ(controller().timerText(), "1:58");
  RunFor(115, 0.05);
  // The seconds have no leading zero. 116 of the 120 s have been run and the clock was already
  // below 2:00 at the start, so between 3 and 4 s are left.
  EXPECT_EQ(controller().timerText(), "0:3");
  RunFor(4);
  EXPECT_TRUE(GameController::isGameFinished);
  EXPECT_TRUE(controller().gameoverHasRun());
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_EQ(CountTagged("Effect-7"), 1);
  EXPECT_FALSE(controller().joystickController->activeSelf());
  EXPECT_FALSE(PanelShown());
  // The game-over delay of 0.3 s runs at a tenth of the speed: 3 s of real time.
  RunFor(2.8);
  EXPECT_FALSE(PanelShown());
  RunFor(0.3);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_LE(GameController::remainingGameTime, 0.0f);
  // The survivor's food is counted at the end, and a later death adds nothing.
  int eaten = player()->currentFoodToBodypartCounter;  // the two above and what it met on its way
  EXPECT_GE(eaten, 2);
  EXPECT_EQ(Activity().totalCollectedFood, eaten);
  EXPECT_EQ(Mode(data::GameMode::QuickPlay).collectedFood, eaten);
  // A match that runs out is credited with the full length of its clock.
  EXPECT_EQ(Activity().totalPlayTime, 120);
  // The food and play time were already booked when the clock ran out; this death must not book
  // them again.
  player()->KillPlayer();
  Step();
  EXPECT_EQ(Activity().totalCollectedFood, eaten);
  EXPECT_EQ(Activity().totalPlayTime, 120);
}

TEST_F(MatchFlowTest, ThePlayersDeathEndsTheMatchAndALateSecondEndDoesNothing) {
  LoadArena({.mode = 1});
  RunFor(1.5);
  Eat(3);
  int eaten = player()->currentFoodToBodypartCounter;
  EXPECT_GE(eaten, 3);
  // The camera widens by 3.5 from here during the slow ending. A second fade would start from a
  // wider view and overshoot the exact value checked below.
  float fadeStart = arena::CameraController::instance->orthographicSize();
  GameController::mainPlayerController->KillPlayer();
  Step();
  EXPECT_TRUE(GameController::isGameFinished);
  EXPECT_FALSE(player());
  // The player lived about 1.5 s, and only whole seconds are counted.
  EXPECT_EQ(Activity().totalPlayTime, 1);
  EXPECT_EQ(Mode(data::GameMode::QuickPlay).playTime, 1);
  EXPECT_EQ(Activity().totalCollectedFood, eaten);
  controller().Gameover(0.3f);  // no second fade, no second panel sequence
  // 2.9 s is still inside the 3 s that the 0.3 s delay takes at a tenth of the speed; with the
  // next 0.2 s it is over.
  RunFor(2.9);
  EXPECT_FALSE(PanelShown());
  EXPECT_LT(arena::CameraController::instance->orthographicSize(), fadeStart + 3.5f);
  RunFor(0.2);
  EXPECT_TRUE(PanelShown());
  EXPECT_FLOAT_EQ(arena::CameraController::instance->orthographicSize(), fadeStart + 3.5f);
  EXPECT_EQ(Activity().totalPlayTime, 1);
  EXPECT_EQ(Activity().totalCollectedFood, eaten);
  EXPECT_EQ(Activity().totalPlay, 1);
}

TEST_F(MatchFlowTest, AKillIsSavedAtOnce) {
  LoadArena({.mode = 4});
  Step(10);
  // Placed away from the player, so that the contact below is the one that kills it.
  arena::BotController& bot = MakeBot(engine::Vector3(60, 60, 0), 12);
  // The bot runs into a part of the player's body, which credits the player with the kill.
  bot.HandleContact(player()->bodyParts[1]->gameObject());
  EXPECT_EQ(Activity().totalKill, 1);
  EXPECT_EQ(Mode(data::GameMode::GetTo).kill, 1);
  // Clears the state in memory before loading, so the count can only come from what the kill
  // already wrote.
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(Activity().totalKill, 1);  // read back from the file
}

TEST_F(MatchFlowTest, InfinityCountsUpAndNeverEnds) {
  LoadArena({.mode = 2});
  player()->SetShieldActivate(true);
  RunFor(65.5, 0.1);
  // 65.5 s are one minute and five whole seconds, again without a leading zero.
  EXPECT_EQ(controller().timerText(), "1:5");
  RunFor(200, 0.1);
  // More than 265 s have passed by now, over twice the length of a QuickPlay match.
  EXPECT_FALSE(GameController::isGameFinished);
  EXPECT_EQ(controller().timerWarningFlags, (arena::WarningFlags{true, true, true, true}));
}

TEST_F(MatchFlowTest, BattleRoyaleWithoutEnemiesEndsOnlyAfterFiveSeconds) {
  LoadArena({.mode = 5});
  EXPECT_EQ(GameController::remainingEnemiesCount, 80);
  arena::BotSpawner& spawner = *arena::BotSpawner::instance;
  // Stopped before the bots die, or the spawner could refill the arena and the match would have
  // enemies again.
  spawner.StopAllCoroutines();  // no further bot comes
  // Each death takes the bot off this list, so the loop takes the front one until the list is
  // empty. Walking it with an iterator would break as it shrinks.
  while (!spawner.availableBotsInGame.empty())
    spawner.availableBotsInGame.front()->GetComponent<arena::BotController>()->Die();
  EXPECT_FALSE(controller().scoreGroup);  // the fixture has no groups; nothing to show
  // 4.9 s is just short of the five-second wait, and 5.2 s is past it. In between, the display
  // already shows 0 enemies while the match still runs.
  RunFor(4.9);
  EXPECT_FALSE(GameController::isGameFinished);
  EXPECT_EQ(controller().remainingEnemiesText(), "0");
  RunFor(0.3);
  EXPECT_TRUE(GameController::isGameFinished);
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
}

TEST_F(MatchFlowTest, TheScoreFollowsThePlayersLengthEveryTenthOfASecondAfterOneSecond) {
  LoadArena({.mode = 1});
  RunFor(0.9);
  EXPECT_EQ(controller().scoreText(), "");
  RunFor(0.2);
  // The first update comes after one second, so the text is empty at 0.9 s and filled at 1.1 s.
  // The 5 is the player's starting length.
  EXPECT_EQ(controller().scoreText(), "5");
  EXPECT_EQ(GameController::playerScore, 5);
}

TEST_F(MatchFlowTest, ExtraStartPartsOfABot) {
  int large = 0;
  for (int i = 0; i < 5000; ++i) {
    int extra = GameController::GetRandomInitialBodyparts();
    ASSERT_TRUE((extra >= 1 && extra <= 11) || (extra >= 30 && extra <= 79)) << extra;
    // Adds 1 for a long start and 0 otherwise. No value from 12 to 29 may occur, so 30 separates
    // the two groups.
    large += extra >= 30;
  }
  // 2 % of 5000 is about 100, with a spread of about 10. The limits lie at least five times that
  // away, so chance alone hardly ever fails the test.
  EXPECT_GT(large, 50);  // about 2 % of bots start long
  EXPECT_LT(large, 170);
}

}  // namespace
