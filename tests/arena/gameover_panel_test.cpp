// The game-over panel's settlement: the reward rule on its worked examples, the best
// score, the coins and experience granted once, and what the panel shows.

#include "arena/bot_spawner.h"
#include "arena/gameover_panel.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/match_reward.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "shell/init_manager.h"
#include "tests/arena/arena_fixture.h"

namespace {

using arena::GameController;
using arena::GameoverPanel;
using arena::IngameLeaderboardManager;
using data::GameMode;

TEST(MatchRewardTest, CoinsAndExperienceFollowScoreRankAndHowTheMatchEnded) {
  struct Case {
    GameMode mode;
    int score, rank;
    bool toTheEnd;
    int divisor;
    float multiplier;
    int coins, experience;
  };
  const Case cases[] = {
      {GameMode::QuickPlay, 157, 1, true, 1, 0.5f, 78, 100},  // the clock ran out
      {GameMode::QuickPlay, 157, 6, false, 3, 0.2f, 10, 33},  // died with time left
      {GameMode::BattleRoyale, 120, 1, true, 1, 0.5f, 12, 100},
      {GameMode::Infinity, 700, 2, false, 1, 0.2f, 2, 100},
      {GameMode::Night, 0, 3, true, 1, 0.5f, 0, 100},  // nothing eaten still earns experience
      {GameMode::Speed, 100, 4, true, 1, 0.5f, 50, 100},
      {GameMode::Speed, 100, -1, true, 1, 0.5f, 50, 100},  // died before the first refresh
      {GameMode::GetTo, 100, 5, true, 2, 0.5f, 25, 50},
      {GameMode::BossHunt, 100, 10, false, 7, 0.2f, 2, 14},
      {GameMode::Infinity, 49, 1, false, 1, 0.2f, 0, 100},
      {GameMode::BattleRoyale, 4, 1, true, 1, 0.5f, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(data::EnumName(c.mode) + " score " + std::to_string(c.score) + " rank " + std::to_string(c.rank));
    arena::MatchReward r = arena::RewardFor(c.mode, c.score, c.rank, c.toTheEnd);
    EXPECT_EQ(r.rankDivisor, c.divisor);
    EXPECT_EQ(r.multiplier, c.multiplier);
    EXPECT_EQ(r.coins, c.coins);
    EXPECT_EQ(r.experience, c.experience);
  }
}

class GameoverPanelTest : public test::ArenaTest {
 protected:
  GameoverPanelTest() { engine::DontDestroyOnLoad(data::SaveSystem::Instance().gameObject()); }

  data::GameData& state() { return data::SaveSystem::Instance().gameData(); }
  // The panel as the scene holds it: switched off until the match ends.
  GameoverPanel& MakePanel() {
    static const engine::ObjectTemplate panelTemplate{"Panel", [](engine::GameObject& root) {
      auto& panel = root.AddComponent<GameoverPanel>();
      auto label = [&root](const char* name) {
        return &engine::CreateGameObject(name, &root.transform()).AddComponent<engine::Text>();
      };
      panel.normalScoreGroup = &engine::CreateGameObject("Normal", &root.transform());
      panel.battleRoyaleGroup = &engine::CreateGameObject("Royale", &root.transform());
      panel.newBestUI = &engine::CreateGameObject("NewBest", &root.transform());
      panel.rankUI = label("Rank");
      panel.scoreUI = label("Score");
      panel.currentLevelUI = label("Level");
      panel.xpUI = label("Xp");
      panel.prizeCoinUI = label("Coins");
      panel.battleRoyaleRankUI = label("Placement");
      panel.xpBarUI = &engine::CreateGameObject("Bar", &root.transform()).AddComponent<engine::Image>();
    }};
    engine::GameObject& root = engine::Instantiate(panelTemplate);
    root.SetActive(false);
    return *root.GetComponent<GameoverPanel>();
  }
  // Switches the panel on as the match's end does and lets it settle.
  void Settle(GameoverPanel& panel) {
    panel.gameObject().SetActive(true);
    Step();
  }
  // The state as the save file holds it.
  data::GameData& Saved() {
    data::SaveSystem& save = data::SaveSystem::Instance();
    save.ResetData();
    save.Load();
    return save.gameData();
  }
};

TEST_F(GameoverPanelTest, ANewBestIsStoredAndSignedAndTheRewardsAreSavedOnce) {
  state().GetProfile().coin = 40;
  state().GetGameDatabase().xp = 199;
  LoadArena({.mode = 1});  // QuickPlay
  SetLength(*player(), 200);
  player()->isShieldActive = true;
  RunFor(0.3);             // the list has the player first
  player()->Die();         // which fixes its rank
  Step();
  GameController::remainingGameTime = 0.0f;  // as if the clock had run out
  GameController::playerScore = 157;
  GameoverPanel& panel = MakePanel();
  EXPECT_TRUE(panel.normalScoreGroup->activeSelf());
  EXPECT_FALSE(panel.battleRoyaleGroup->activeSelf());
  EXPECT_FALSE(panel.newBestUI->activeSelf());
  Settle(panel);

  EXPECT_EQ(panel.rankUI->text(), "1");
  EXPECT_EQ(panel.scoreUI->text(), "157");
  EXPECT_EQ(panel.prizeCoinUI->text(), "78");
  EXPECT_EQ(panel.currentLevelUI->text(), "2");
  EXPECT_EQ(panel.xpUI->text(), "299/500");
  EXPECT_NEAR(panel.xpBarUI->fillAmount(), 0.598f, 1e-6f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "CurrentScore/SavedBestScore: 157/0"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "reward=0/1/0.5/1"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Prize coin saved! ===> 40 + 78"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "not reported"));  // no backend client here

  RunFor(1.4);
  EXPECT_FALSE(panel.newBestUI->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(panel.newBestUI->activeSelf());

  // Switched off and on again, and asked again: nothing more is paid.
  panel.gameObject().SetActive(false);
  Settle(panel);
  panel.UpdatePanelData();
  data::GameData& saved = Saved();
  EXPECT_EQ(saved.GetProfile().coin, 118);
  EXPECT_EQ(saved.GetGameDatabase().xp, 299);
  EXPECT_EQ(saved.GetModeActivity(GameMode::QuickPlay)->score, 157);
}

TEST_F(GameoverPanelTest, AScoreEqualToTheBestIsNoNewBest) {
  state().GetModeActivity(GameMode::Speed)->score = 30;
  LoadArena({.mode = 7});  // Speed
  GameController::playerScore = 30;
  GameoverPanel& panel = MakePanel();
  Settle(panel);
  RunFor(2);
  EXPECT_FALSE(panel.newBestUI->activeSelf());
  EXPECT_EQ(state().GetModeActivity(GameMode::Speed)->score, 30);
}

TEST_F(GameoverPanelTest, BattleRoyaleShowsThePlacementAmongTheBotsLeft) {
  LoadArena({.mode = 5, .bots = 0});  // BattleRoyale, bots come from the test
  for (int i = 0; i < 5; ++i)
    arena::BotSpawner::instance->AddBot(MakeBot(engine::Vector3(-60.0f + 10.0f * i, 60, 0), 5).gameObject());
  GameController::playerScore = 120;
  player()->Die();
  Step();
  GameoverPanel& panel = MakePanel();
  // Bots that die before the panel shows no longer count.
  for (int i = 0; i < 2; ++i)
    arena::BotSpawner::instance->availableBotsInGame.back()->GetComponent<arena::BotController>()->Die();
  const int alive = arena::BotSpawner::instance->GetAvailableBotsCount();
  Settle(panel);
  EXPECT_FALSE(panel.normalScoreGroup->activeSelf());
  EXPECT_TRUE(panel.battleRoyaleGroup->activeSelf());
  EXPECT_EQ(panel.battleRoyaleRankUI->text(), std::to_string(alive + 1));
  EXPECT_EQ(panel.scoreUI->text(), "120");  // written, though its group is hidden
  // Died: the end was not reached, whatever the last timed match left on the clock.
  const int rank = IngameLeaderboardManager::playerRank;
  EXPECT_EQ(panel.prizeCoinUI->text(), std::to_string(arena::RewardFor(GameMode::BattleRoyale, 120, rank, false).coins));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "reward="));
}

}  // namespace
