// Whole matches of the "Game" scene, headless with a fixed step and a seeded
// generator: each mode starts with its row, runs its clock and ends by its rule,
// saving the statistics and running the game-over sequence once.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "arena/booster_button_controller.h"
#include "arena/boosters_controller.h"
#include "arena/bot_controller.h"
#include "arena/bot_spawner.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/gameover_panel.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/match_reward.h"
#include "arena/player_controller.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/atomic_file.h"
#include "engine/store/settings.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "shell/init_manager.h"
#include "tests/content/match_fixture.h"

namespace {

using arena::GameController;
using data::GameMode;
using engine::Vector3;
using test::MatchTest;

// Matches are played in simulated time: Start loads the scene, Circle or RunIntoTheBorder moves
// the match on, and the outcome is read from GameController's statics, the saved activity and the
// fixture's counters. The table test checks only how a match is set up, the tests after it play
// one ending or input path each, and SettlementTest compares the game-over panel with what reaches
// the save. Clock expectations depend on the sum of all earlier steps in a test, including the
// first frame run by Start, so changing one duration shifts the later ones.
TEST_F(MatchTest, EachModeStartsWithItsRow) {
  struct Row {
    GameMode mode;
    int foods, bots, length;
    bool ghost, recycle, respawn;
    arena::ClockKind clock;
  };
  using arena::ClockKind;
  // Columns follow the order of Row: foods, bots, body length, then the ghost, recycle and respawn
  // switches, then the clock. The rows alternate switch values on purpose for the loop below:
  // BossHunt expects false for ghost right after Infinity expected true, so a static left over
  // from the previous load would fail.
  const Row rows[] = {
      {GameMode::QuickPlay, 600, 25, 5, true, true, true, ClockKind::CountDown},
      {GameMode::Infinity, 600, 25, 5, true, true, true, ClockKind::CountUp},
      {GameMode::BossHunt, 0, 25, 50, false, false, true, ClockKind::CountDown},
      {GameMode::GetTo, 300, 25, 5, false, false, true, ClockKind::CountDown},
      {GameMode::BattleRoyale, 500, 80, 5, true, false, false, ClockKind::CountUp},
      {GameMode::Night, 600, 25, 5, true, true, true, ClockKind::CountDown},
      {GameMode::Speed, 600, 25, 5, true, true, true, ClockKind::CountDown},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(data::EnumName(row.mode));
    Start(row.mode);
    // Looked up again for each row, because Start loads the scene anew and the controller of the
    // previous row can't be relied on.
    GameController& c = *GameController::Instance;
    // The spawner's own count and the number of tagged objects are compared separately, so a
    // counter that drifts from the scene's real contents is caught.
    EXPECT_EQ(arena::FoodSpawner::instance->GetFoodsInScene(), row.foods);
    EXPECT_EQ(static_cast<int>(engine::FindGameObjectsWithTag("Food").size()), row.foods);
    EXPECT_EQ(GameController::initialSnakeCount, row.bots);
    // Only 11 bots are present after the first frame in every mode, although the line above
    // expects a target of 25 or 80: the rest arrive while the match runs.
    EXPECT_EQ(arena::BotSpawner::instance->GetAvailableBotsCount(), 11);
    EXPECT_EQ(GameController::canTurnDeadSnakesIntoGhostfood, row.ghost);
    EXPECT_EQ(GameController::canSpawnNewFoodFromPickedupFoods, row.recycle);
    EXPECT_EQ(GameController::canRespawnDeadBots, row.respawn);
    EXPECT_EQ(c.clockKind(), row.clock);
    bool royale = row.mode == GameMode::BattleRoyale;
    EXPECT_EQ(c.eliminationGroup->activeSelf(), royale);
    EXPECT_EQ(c.scoreGroup->activeSelf(), !royale);
    EXPECT_EQ(c.darkMask->activeSelf(), row.mode == GameMode::Night);
    EXPECT_EQ(c.moveSpeedMax, row.mode == GameMode::Speed ? 16.0f : 8.0f);
    // Allows one 1/60 s frame for each body part plus 0.2 s of slack: a length of 5 gives about
    // 0.28 s, and BossHunt's 50 gives about 1.03 s.
    Circle(row.length / 60.0 + 0.2);
    EXPECT_EQ(player()->totalBodyParts, row.length);
  }
}

// One match per timed mode (each its own test, so that they run side by side).
class TimedModeTest : public MatchTest, public ::testing::WithParamInterface<GameMode> {};

// Plays a two-minute match up to just before its end, then over it. The first three stretches add
// up to about 119.82 s, so under a second is left and the match must still be running; 0.3 s more
// passes 120 s and must end it.
TEST_P(TimedModeTest, EndsByTimeOutSavingOnce) {
  GameMode mode = GetParam();
  Start(mode);
  // Read after Start, so the later checks measure only what this match adds, whatever the save
  // held before.
  int timeBefore = Activity().totalPlayTime;
  Circle(1.5);
  EXPECT_EQ(Activity().totalPlay, 1);  // counted at the first frame
  Circle(118.3);                       // 1/60 + 1.5 + 118.3: the clock shows 0:0
  EXPECT_EQ(GameController::Instance->timerText(), "0:0");
  EXPECT_FALSE(GameController::isGameFinished);
  Circle(0.3);
  ASSERT_TRUE(GameController::isGameFinished);
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_EQ(EffectsPlayed(15), 4);  // the warnings at 10, 3, 2 and 1 s
  EXPECT_EQ(EffectsPlayed(16), 1);  // and the end
  EXPECT_EQ(Activity().totalPlayTime, timeBefore + 120);
  EXPECT_EQ(data::SaveSystem::Instance().gameData().GetModeActivity(mode)->playTime, 120);
  // Four warnings were heard, so index 3 is the flag of the last one.
  EXPECT_TRUE(GameController::Instance->timerWarningFlags[3]);
  Circle(3.1);
  EXPECT_EQ(panelAppearances(), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // A late death of the standing snake ends nothing a second time.
  player()->KillPlayer();
  // 200 frames are about 3.3 s, longer than the 3.1 s that sufficed for the first panel, so a
  // second game-over sequence would have had time to show itself.
  Step(200);
  EXPECT_EQ(panelAppearances(), 1);
  EXPECT_EQ(Activity().totalPlayTime, timeBefore + 120);
  // What was saved is what the state holds.
  data::PlayerActivityDatabase live = Activity();
  // Activity() returns a reference into the live state, so the copy has to be taken before the
  // reset wipes it. Loading afterwards makes the comparison cover what was really stored, not what
  // was still in memory.
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  EXPECT_TRUE(data::SameContent(Activity(), live));
}

// Only the modes with a countdown are listed; Infinity and BattleRoyale count up and have tests of
// their own below. The enum name becomes the test's suffix, so it has to be a valid, unique
// identifier.
INSTANTIATE_TEST_SUITE_P(Modes, TimedModeTest,
                         ::testing::Values(GameMode::QuickPlay, GameMode::BossHunt, GameMode::GetTo, GameMode::Night,
                                           GameMode::Speed),
                         [](const auto& info) { return data::EnumName(info.param); });

// With an upward clock, time alone must not end the match. After 70 s one whole minute has passed,
// which gives the text 1:10, one warning sound, flag 0 set and flag 1 still clear.
TEST_F(MatchTest, InfinityRunsUntilThePlayerDies) {
  Start(GameMode::Infinity);
  Circle(70);
  EXPECT_FALSE(GameController::isGameFinished);
  EXPECT_EQ(GameController::Instance->timerText(), "1:10");
  EXPECT_TRUE(GameController::Instance->timerWarningFlags[0]);
  EXPECT_FALSE(GameController::Instance->timerWarningFlags[1]);
  EXPECT_EQ(EffectsPlayed(15), 1);  // the first whole minute
  RunIntoTheBorder();
  ASSERT_EQ(player(), nullptr);
  // Both values are whole seconds taken from a running clock, hence the tolerance of one.
  int played = static_cast<int>(GameController::timeSpentInGame);
  EXPECT_TRUE(GameController::isGameFinished);
  EXPECT_NEAR(Activity().totalPlayTime, played, 1);
  EXPECT_EQ(Activity().totalPlay, 1);
  // RunFor instead of Circle, since the player is gone and there is nothing left to steer.
  RunFor(3.1);
  EXPECT_EQ(panelAppearances(), 1);
}

TEST_F(MatchTest, BattleRoyaleEndsWhenTheLastEnemyIsGone) {
  Start(GameMode::BattleRoyale);
  Circle(28);  // every one of the 80 has arrived by now
  arena::BotSpawner& spawner = *arena::BotSpawner::instance;
  EXPECT_EQ(arena::BotSpawner::masterBotCounter, 80);
  // Compared with the bots alive now and not with 80, because some may already have died during
  // the 28 s.
  EXPECT_EQ(GameController::remainingEnemiesCount, spawner.GetAvailableBotsCount());
  EXPECT_FALSE(GameController::isGameFinished);
  // Takes the front each time because Die shrinks the list being walked. The loop ends only
  // because a dead bot leaves that list and this mode doesn't respawn bots.
  while (!spawner.availableBotsInGame.empty())
    spawner.availableBotsInGame.front()->GetComponent<arena::BotController>()->Die();
  // Nine frames for the controller to notice that nobody is left. The end falls between about
  // 28.02 and 28.17 s, which is why 28 whole seconds are expected below.
  Circle(0.15);
  EXPECT_TRUE(GameController::isGameFinished);
  EXPECT_EQ(GameController::remainingEnemiesCount, 0);
  EXPECT_EQ(GameController::Instance->remainingEnemiesText(), "0");
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_EQ(Activity().totalPlayTime, 28);
  Circle(3.1);
  EXPECT_EQ(panelAppearances(), 1);
}

TEST_F(MatchTest, WithoutAModeOnlyThePlayersDeathEndsTheMatch) {
  // Zero stands for no mode here: the clock text stays empty, and passing time must not finish the
  // match.
  Start(static_cast<GameMode>(0));
  Circle(5);
  EXPECT_EQ(GameController::Instance->timerText(), "");
  EXPECT_FALSE(GameController::isGameFinished);
  RunIntoTheBorder();
  EXPECT_TRUE(GameController::isGameFinished);
  RunFor(3.1);
  EXPECT_EQ(panelAppearances(), 1);
}

TEST_F(MatchTest, TheRestartButtonPlaysTheSameModeAgain) {
  Start(GameMode::GetTo);
  Circle(1.2);
  RunIntoTheBorder();
  // Long enough for the panel to appear, since the button searched for below is clicked by its
  // position on the screen.
  RunFor(3.2);
  ASSERT_EQ(panelAppearances(), 1);
  engine::GameObject* restart = engine::FindObject("RestartButton");
  ASSERT_NE(restart, nullptr);
  Vector3 at = restart->transform().position();  // an overlay canvas: world units are pixels
  engine::Input::testing::PressPointer({at.x, at.y});
  // The press needs a frame of its own before the release, otherwise the button would never see
  // the pointer held down. The two frames after the release leave room for the click and the scene
  // load.
  Step();
  engine::Input::testing::ReleasePointer({at.x, at.y});
  Step(2);
  EXPECT_EQ(EffectsPlayed(10), 1);  // the click
  ASSERT_NE(player(), nullptr);
  EXPECT_FALSE(GameController::isGameFinished);
  EXPECT_EQ(GameController::Instance->clockKind(), arena::ClockKind::CountDown);
  // 300 is the food count of the GetTo row, so together with the countdown it shows that the mode
  // survived the reload.
  EXPECT_EQ(arena::FoodSpawner::maximumFoods, 300);
  // One play from Start and one from the restart.
  EXPECT_EQ(Activity().totalPlay, 2);
  EXPECT_TRUE(engine::FindObject("LoadingPanel")->activeSelf());
}

TEST_F(MatchTest, OnATouchScreenTheJoystickSteers) {
  // The setting has to be on before the scene loads. It is switched off again right after, and the
  // control type chosen during the load must hold regardless.
  engine::AppSettings().Set("touchControls", true);
  Start(GameMode::QuickPlay);
  engine::AppSettings().Set("touchControls", false);
  ASSERT_EQ(GameController::controlType, 0);
  Step(70);  // the overlay hands the joystick over
  ASSERT_TRUE(GameController::Instance->joystickController->activeSelf());
  // The test steers by itself instead of through Circle, so it has to raise the shield to keep the
  // snake alive.
  player()->SetShieldActivate(true);
  namespace touch = engine::Input::testing;
  // The first touch fixes the centre, and the heading follows the offset from it: (300, 420) lies
  // 120 above, which is 90 degrees, and (180, 300) lies 120 to the left, which is 180. The waits
  // of 1.5 and 2 s give the snake time to turn.
  touch::PressPointer({300, 300});
  Step();
  touch::MovePointer({300, 420});  // straight up
  Step(90);
  EXPECT_NEAR(player()->transform().eulerAngles().z, 90.0f, 3.0f);
  touch::MovePointer({180, 300});  // to the left
  Step(120);
  EXPECT_NEAR(player()->transform().eulerAngles().z, 180.0f, 3.0f);
  // Released, the snake keeps its course.
  touch::ReleasePointer({180, 300});
  Step(60);
  EXPECT_NEAR(player()->transform().eulerAngles().z, 180.0f, 3.0f);
}

TEST_F(MatchTest, BoostingSoundsOncePerPressAndLoopsWhileHeld) {
  Start(GameMode::QuickPlay);
  Circle(1.2);
  ASSERT_NE(player(), nullptr);
  namespace keys = engine::Input::testing;
  keys::PressKey(engine::KeyCode::Space);
  Circle(0.5);
  EXPECT_EQ(EffectsPlayed(8), 1);
  EXPECT_EQ(LoopsStarted(7), 1);
  keys::ReleaseKey(engine::KeyCode::Space);
  // The gap lets the game see the key up; without frames in between, both presses would look like
  // one long hold.
  Circle(0.2);
  keys::PressKey(engine::KeyCode::Space);
  Circle(0.2);
  keys::ReleaseKey(engine::KeyCode::Space);
  Step();
  EXPECT_EQ(EffectsPlayed(8), 2);
  EXPECT_EQ(LoopsStarted(7), 2);
}

// With SNAKE_NIGHT_SHOTS set to a directory, a PNG of the frame as `name`.
void NightShot(const char* name) {
  const char* directory = std::getenv("SNAKE_NIGHT_SHOTS");
  if (!directory) return;
  if (!engine::Render::offscreenSurface()) engine::Render::UseOffscreenTarget(1280, 720);
  engine::Render::DrawFrame();
  EXPECT_TRUE(engine::Render::SaveScreenshot(std::string(directory) + "/" + name + ".png"));
}

// In the night the clear circle around the head follows the player's light: the
// unzoom's doubled light shows twice as far, and it closes again afterwards.
TEST_F(MatchTest, TheNightClearingWidensWithTheUnzoomsLight) {
  Start(GameMode::Night);
  Circle(1.2);
  engine::GameObject* clearing = engine::FindObject("Clearing");
  ASSERT_NE(clearing, nullptr);
  auto span = [clearing] {
    return clearing->GetComponent<engine::SpriteRenderer>()->size().x * clearing->transform().lossyScale().x;
  };
  auto light = [this] { return player()->playerLight->transform().localScale().x; };
  const float normal = span();
  EXPECT_FLOAT_EQ(normal, 40.0f);
  EXPECT_FLOAT_EQ(light(), 9.0f);
  NightShot("night_normal");
  arena::BoostersController::Instance->ActivateBoosterIngame(data::BoosterTypes::Unzoom);
  Circle(1.5);
  EXPECT_FLOAT_EQ(light(), 18.0f);
  EXPECT_FLOAT_EQ(span(), 2.0f * normal);
  NightShot("night_unzoom");
  Circle(9.0);  // the unzoom has run out
  EXPECT_FLOAT_EQ(light(), 9.0f);
  EXPECT_FLOAT_EQ(span(), normal);
  engine::Render::ReleaseOffscreenTarget();
}

// Once the match is decided, by the player's death or by the clock, a booster button
// takes no click: no sound, no unit spent, nothing saved.
TEST_F(MatchTest, BoosterButtonsRefuseClicksOnceTheMatchIsDecided) {
  struct Ending {
    const char* name;
    void (*end)();
  };
  const Ending endings[] = {
      {"death", [] { GameController::mainPlayerController->KillPlayer(); }},
      {"clock", [] { GameController::remainingGameTime = 0.01f; }},
  };
  auto savedBytes = [] {
    std::string bytes;
    engine::ReadWholeFile(data::SaveSystem::FilePath(), bytes);
    return bytes;
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    Start(GameMode::QuickPlay);
    Circle(1.2);
    auto& buttons = arena::BoostersController::Instance->availableIngameBoosterButtons;
    ASSERT_EQ(buttons.size(), 5u);
    auto stock = [](const arena::BoosterButtonController& b) { return data::GameData::GetBoosterByType(b.boosterID).amount; };
    // While the match runs a click spends a unit.
    arena::BoosterButtonController& first = *buttons.front();
    const int before = stock(first);
    ASSERT_GT(before, 0);
    const int soundsBefore = EffectsPlayed(3);
    first.UseThisBooster();
    EXPECT_EQ(stock(first), before - 1);
    EXPECT_EQ(EffectsPlayed(3), soundsBefore + 1);

    ending.end();
    Step(2);
    ASSERT_TRUE(GameController::isGameFinished);
    const std::string saved = savedBytes();
    const int sounds = EffectsPlayed(3);
    for (const auto& ref : buttons) {
      arena::BoosterButtonController& button = *ref;
      const int had = stock(button);
      button.availableAmount = std::max(had, 1);  // even a button still showing stock
      button.UseThisBooster();
      EXPECT_EQ(stock(button), had) << data::EnumName(button.boosterID);
    }
    EXPECT_EQ(EffectsPlayed(3), sounds);
    EXPECT_EQ(savedBytes(), saved);
    EXPECT_FALSE(arena::BoostersController::Instance->isShieldBoosterEnabled);
  }
}

// An empty stock stays at 0 however often its button is pressed.
TEST_F(MatchTest, AnEmptyBoosterStockNeverGoesBelowZero) {
  Start(GameMode::QuickPlay);
  Circle(1.2);
  arena::BoosterButtonController& button = *arena::BoostersController::Instance->availableIngameBoosterButtons.back();
  data::BoosterSaveData& slot = data::GameData::GetBoosterByType(button.boosterID);
  slot.amount = 0;
  button.UpdateBoosterStatus();
  const int sounds = EffectsPlayed(3);
  for (int i = 0; i < 3; ++i) button.UseThisBooster();
  button.ConsumeBooster();
  EXPECT_EQ(slot.amount, 0);
  EXPECT_EQ(button.availableAmount, 0);
  EXPECT_EQ(EffectsPlayed(3), sounds);
}

}  // namespace

// The game-over panel settles each match once: rank, score, coins and experience.
class SettlementTest : public MatchTest {
 protected:
  // Plays one match to its end, waits for the panel and checks it against the reward formula and
  // the reloaded save. With outliveTheBots the bots are killed off, which needs a mode that
  // doesn't bring them back; otherwise the player dies at the wall.
  void PlayToThePanel(GameMode mode, bool outliveTheBots) {
    Start(mode);
    data::GameData& state = data::SaveSystem::Instance().gameData();
    const int coinsBefore = state.GetProfile().coin;
    const int xpBefore = state.GetGameDatabase().xp;
    arena::BotSpawner& spawner = *arena::BotSpawner::instance;
    int rank = 1;  // the last snake standing
    if (outliveTheBots) {
      Circle(28);  // every bot has arrived
      while (!spawner.availableBotsInGame.empty())
        spawner.availableBotsInGame.front()->GetComponent<arena::BotController>()->Die();
      Circle(0.2);
    } else {
      Circle(2);
      RunIntoTheBorder();
      rank = arena::IngameLeaderboardManager::playerRank;  // fixed at death
      EXPECT_GT(rank, 0);
    }
    const int score = GameController::playerScore;
    EXPECT_GT(score, 0);
    // Stops on the very frame the panel shows, so the bot count read below is still close to the
    // one the panel used. The limit of 400 frames, about 6.7 s, keeps a missing panel from hanging
    // the test.
    for (int frame = 0; frame < 400 && !(arena::GameoverPanel::instance && panelAppearances() == 1); ++frame) Step();
    Step();  // the panel settles before its first frame
    ASSERT_EQ(panelAppearances(), 1);
    arena::GameoverPanel& panel = *arena::GameoverPanel::instance;
    const int botsNow = spawner.GetAvailableBotsCount();
    EXPECT_EQ(panel.rankUI->text(), std::to_string(rank));
    EXPECT_EQ(panel.scoreUI->text(), std::to_string(score));
    if (mode == GameMode::BattleRoyale) {
      // The bots alive when the panel showed, and the player (a bot may have come or
      // gone since, in the same frame).
      EXPECT_NEAR(std::stoi(panel.battleRoyaleRankUI->text()), botsNow + 1, 1);
      EXPECT_FALSE(panel.normalScoreGroup->activeSelf());
    }
    const arena::MatchReward reward = arena::RewardFor(mode, score, rank, outliveTheBots);
    EXPECT_EQ(panel.prizeCoinUI->text(), std::to_string(reward.coins));

    RunFor(2);  // nothing more is paid while the panel stays
    data::SaveSystem& save = data::SaveSystem::Instance();
    // Dropping the state and loading it again shows that the reward was stored, and the exact sums
    // show that it was paid just once.
    save.ResetData();
    save.Load();
    EXPECT_EQ(save.gameData().GetProfile().coin, coinsBefore + reward.coins);
    EXPECT_EQ(save.gameData().GetGameDatabase().xp, xpBefore + reward.experience);
    EXPECT_EQ(save.gameData().GetModeActivity(mode)->score, score);
  }
};

TEST_F(SettlementTest, QuickPlayEndedByDeath) { PlayToThePanel(GameMode::QuickPlay, false); }
TEST_F(SettlementTest, BattleRoyaleEndedByDeath) { PlayToThePanel(GameMode::BattleRoyale, false); }
TEST_F(SettlementTest, BattleRoyaleWonByOutlivingEveryBot) { PlayToThePanel(GameMode::BattleRoyale, true); }
