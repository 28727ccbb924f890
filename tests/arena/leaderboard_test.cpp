// The in-match list, the crown and the registered-snake list: order, rows, the
// player's row and rank, and when they refresh.

#include <string>
#include <vector>

#include "arena/crown_controller.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/list_item.h"
#include "arena/optimized_ingame_leaderboard_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/arena/arena_fixture.h"

namespace {

using arena::GameController;
using arena::IngameLeaderboardManager;
using arena::ListItem;
using engine::Vector3;

// Sets up snakes of known length and checks how two separate lists rank them, which rows they fill
// and where the crown goes. Bots are named after their length, so a row's name tells which snake
// it shows. The tests let enough time pass for a refresh, or ask for one, and then read the rows
// and the sorted data. The first list gives the player's row its position in the list, while the
// registered list gives it the player's real rank. The registered list also skips small changes
// and makes one refresh attempt per frame.
const engine::Color kGreen{0, 1, 0, 1};

class LeaderboardTest : public test::ArenaTest {
 protected:
  IngameLeaderboardManager& board() { return *IngameLeaderboardManager::instance; }
  // Reads through at(), so an index beyond the rows throws instead of reading stray memory.
  ListItem& Row(size_t i) { return *board().UIListItems.at(i)->GetComponent<ListItem>(); }

  // Bots named "B<length>", standing apart far from the player, one per length.
  std::vector<arena::BotController*> MakeBots(const std::vector<int>& lengths) {
    std::vector<arena::BotController*> bots;
    for (size_t i = 0; i < lengths.size(); ++i) {
      // Bots stand 4 units apart, 40 to a line: number 39 is at x = 76, and number 40 starts the
      // next line at x = -80, y = 64.
      auto& bot = MakeBot(Vector3(-80.0f + 4.0f * static_cast<float>(i % 40), 60.0f + 4.0f * static_cast<float>(i / 40), 0),
                          lengths[i]);
      // Bots of equal length share a name, so a test with ties cannot depend on their order.
      bot.nickname = "B" + std::to_string(lengths[i]);
      bots.push_back(&bot);
    }
    return bots;
  }
  void SetPlayer(int length) {
    SetLength(*player(), length);
    player()->nickname = "Me";
    player()->SetShieldActivate(true);
    // The score is set along with the length because the rule for the player's extra row looks at
    // this value. A test that wants the two to differ must overwrite it afterwards.
    GameController::playerScore = length;
  }
};

TEST_F(LeaderboardTest, NothingIsListedInTheFirstQuarterSecond) {
  LoadArena();
  MakeBots({9, 8});
  Step(5);
  EXPECT_TRUE(board().leaderboardItemData.empty());
  // -1 stands for no rank yet, and (200, 200, 0) is where the crown waits while it has no leader.
  EXPECT_EQ(board().GetPlayerRank(), -1);
  EXPECT_EQ(Row(0).playerName, "");
  engine::GameObject* crown = engine::FindObject("Crown");
  EXPECT_EQ(crown->transform().position(), Vector3(200, 200, 0));
}

TEST_F(LeaderboardTest, RowsShowTheLongestSnakesAndThePlayersRow) {
  struct Case {
    const char* name;
    int playerLength;
    std::vector<int> bots;
    // Row 10 (index 9) afterwards, and the player's rank.
    const char* lastName;
    int lastRank;
    int playerRank;
    int hudScore = -1;  // the head-up display's score when it lags the length
  };
  const Case cases[] = {
      {"player 15th, shorter than 10th: takes row 10", 4, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7}, "Me", 10, 15},
      {"player 11th, shown score as high as the 10th: takes row 10", 4, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11},
       "Me", 10, 11, 11},
      {"player among the leaders", 30, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}, "B12", 10, 1},
      {"player first, shown score still 0: no extra row", 30, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}, "B12", 10,
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadArena();
    MakeBots(c.bots);
    SetPlayer(c.playerLength);
    if (c.hudScore >= 0) GameController::playerScore = c.hudScore;
    RunFor(0.3);
    ASSERT_EQ(board().leaderboardItemData.size(), c.bots.size() + 1);
    for (size_t i = 1; i < board().leaderboardItemData.size(); ++i)
      EXPECT_GE(board().leaderboardItemData[i - 1].score, board().leaderboardItemData[i].score);
    EXPECT_EQ(Row(9).playerName, c.lastName);
    EXPECT_EQ(Row(9).rank, c.lastRank);
    EXPECT_EQ(Row(9).playerNameUI->text(), c.lastName);
    EXPECT_EQ(Row(9).rankUI->text(), "10");
    EXPECT_EQ(board().GetPlayerRank(), c.playerRank);
    // Tier colours on the first three rows, the player's row green wherever it is.
    for (size_t i = 0; i < 10; ++i) {
      const ListItem& row = Row(i);
      engine::Color want = row.playerName == "Me" ? kGreen : i < 3 ? board().tierColors[i] : board().defaultColor;
      EXPECT_EQ(row.scoreUI->color(), want) << "row " << i;
      EXPECT_EQ(row.rank, static_cast<int>(i) + 1 == 10 ? 10 : static_cast<int>(i) + 1);
    }
  }
}

// The head-up display's score is 0 until the match is a second old: a player that
// starts first is listed once, at the top, at every refresh of that second.
TEST_F(LeaderboardTest, ALeadingPlayerIsListedOnceThroughTheFirstSecond) {
  LoadArena();
  // Each bot in a lane of its own, so that none meets another for the whole second.
  for (int i = 0; i < 11; ++i) {
    auto& bot = MakeBot(Vector3(-80.0f, 20.0f + 5.0f * static_cast<float>(i), 0), 20 - i);
    bot.nickname = "B" + std::to_string(20 - i);
  }
  SetPlayer(30);
  GameController::playerScore = 0;
  int refreshes = 0;
  const uint64_t subscription = IngameLeaderboardManager::OnLeaderboardUpdated.Add([this, &refreshes] {
    ++refreshes;
    int shown = 0;
    for (size_t i = 0; i < 10; ++i) shown += Row(i).playerName == "Me";
    EXPECT_EQ(shown, 1) << "refresh " << refreshes;
    EXPECT_EQ(Row(0).playerName, "Me");
    EXPECT_EQ(Row(9).playerName, "B12");
  });
  RunFor(1.2);
  IngameLeaderboardManager::OnLeaderboardUpdated.Remove(subscription);
  EXPECT_GE(refreshes, 9);
}

// The order is 9, 8, 7, 7, 7, 3. The three sevens get ranks 3, 4 and 5 instead of sharing one.
TEST_F(LeaderboardTest, EqualScoresTakeTheirPositionsAsRanks) {
  LoadArena();
  MakeBots({9, 7, 7, 7, 3});
  SetPlayer(8);
  RunFor(0.3);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Row(i).rank, static_cast<int>(i) + 1);
  EXPECT_EQ(Row(0).playerName, "B9");
  EXPECT_EQ(Row(1).playerName, "Me");
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(Row(i).playerName, "B7");
  EXPECT_EQ(Row(5).scoreUI->text(), "3");
  // Fewer snakes than rows: the rest of the list is hidden.
  EXPECT_TRUE(board().UIListItems[5]->activeSelf());
  // Six snakes fill rows 0 to 5, so row 6 is the first hidden one.
  EXPECT_FALSE(board().UIListItems[6]->activeSelf());
}

TEST_F(LeaderboardTest, TheRankAtDeathSurvivesLaterRefreshes) {
  LoadArena();
  MakeBots({20, 19, 18, 17, 16, 15, 3});
  SetPlayer(10);
  RunFor(0.3);
  // Six bots are longer than 10, which makes the player seventh.
  EXPECT_EQ(board().GetPlayerRank(), 7);
  player()->SetShieldActivate(false);
  player()->KillPlayer();
  RunFor(1);
  EXPECT_EQ(GameController::mainPlayerController.get(), nullptr);
  // With the player gone there is no entry left to look up, so the answer must come from the rank
  // kept at death.
  EXPECT_EQ(board().GetPlayerRank(), 7);
  EXPECT_EQ(IngameLeaderboardManager::playerRank, 7);
}

TEST_F(LeaderboardTest, AfterTheEndThePlayerRowIsNoLongerAdded) {
  LoadArena();
  MakeBots({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10});
  SetPlayer(4);
  // Set before the first refresh. The player is 12th with 4 against the tenth's 11, and would take
  // row 10 in a running match.
  GameController::isGameFinished = true;
  RunFor(0.3);
  EXPECT_EQ(Row(9).playerName, "B11");
}

TEST_F(LeaderboardTest, TheIKeyRefreshesAtOnce) {
  LoadArena();
  auto bots = MakeBots({9});
  SetPlayer(4);
  RunFor(0.3);
  // The bot drops from 9 to 2, below the player's 4, but the rows keep the old order until
  // something refreshes them.
  SetLength(*bots[0], 2);
  engine::Input::testing::PressKey(engine::KeyCode::I);
  Step();
  // Released before the check, so that the key does not stay down in the simulated input.
  engine::Input::testing::ReleaseKey(engine::KeyCode::I);
  EXPECT_EQ(Row(0).playerName, "Me");
}

TEST_F(LeaderboardTest, TheCrownSitsOnTheLeaderAndWaitsOutsideWithoutOne) {
  LoadArena();
  auto bots = MakeBots({40, 10});
  SetPlayer(4);
  engine::GameObject& crown = *engine::FindObject("Crown");
  RunFor(0.3);
  auto* c = crown.GetComponent<arena::CrownController>();
  EXPECT_EQ(c->target.get(), &bots[0]->gameObject());
  EXPECT_EQ(crown.transform().position(), bots[0]->transform().position());
  // The crown takes the head's x scale for both x and y, enlarged by 2 %, and leaves z at 1.
  float h = bots[0]->headPart->transform().localScale().x;
  EXPECT_FLOAT_EQ(crown.transform().localScale().x, h * 1.02f);
  EXPECT_FLOAT_EQ(crown.transform().localScale().y, h * 1.02f);
  EXPECT_FLOAT_EQ(crown.transform().localScale().z, 1.0f);

  bots[0]->Die();
  Step();  // destroyed at the end of this frame
  // The first step ends with the leader destroyed; in the second the crown finds its target gone
  // and moves away. It gets a new target only with a later refresh.
  Step();
  EXPECT_EQ(crown.transform().position(), Vector3(200, 200, 0));
  RunFor(0.15);
  EXPECT_EQ(c->target.get(), &bots[1]->gameObject());
}

// The registered-snake list.
class RegisteredLeaderboardTest : public LeaderboardTest {
 protected:
  // Sets no row template, which is enough for tests that read only the registered snakes and the
  // sorted data.
  arena::OptimizedIngameLeaderboardManager& Make() {
    auto& made = engine::CreateGameObject("Registered").AddComponent<arena::OptimizedIngameLeaderboardManager>();
    return made;
  }
};

TEST_F(RegisteredLeaderboardTest, FillsOnlyAsManyRowsAsSnakesAndShowsThePlayersRealRank) {
  // Rows are made on creation, so the template must be set first: build it by hand.
  LoadArena({.withPlayer = false});
  engine::GameObject& holder = engine::CreateGameObject("Registered");
  // An inactive holder delays the component's start-up, so the template and the colours are in
  // place when SetActive(true) makes the rows.
  holder.SetActive(false);
  auto& list = holder.AddComponent<arena::OptimizedIngameLeaderboardManager>();
  list.listItemPrefab = &test::Templates().row;
  // One tier colour only: the second row has none and must fall back to the default.
  list.tierColors = {engine::Color::FromHex(0xffd700)};
  holder.SetActive(true);
  ASSERT_EQ(list.cachedListItems.size(), 10u);
  // Marks a row beyond the five snakes. It must still read "old" after the refresh, as this list
  // leaves unused rows as they are.
  list.cachedListItems[7]->BuildListItemInstance(99, "old", 1, engine::Color::White());
  MakeBots({9, 8, 7, 6, 5});
  RunFor(0.15);  // the initial registration and its refresh
  EXPECT_EQ(list.registeredSnakes.size(), 5u);
  EXPECT_EQ(list.cachedListItems[0]->playerName, "B9");
  EXPECT_EQ(list.cachedListItems[0]->scoreUI->color(), engine::Color::FromHex(0xffd700));
  EXPECT_EQ(list.cachedListItems[1]->scoreUI->color(), list.defaultColor);
  EXPECT_EQ(list.cachedListItems[4]->rank, 5);
  EXPECT_EQ(list.cachedListItems[7]->playerName, "old");
  EXPECT_EQ(list.GetTopPlayer(), engine::FindObject(list.sortedData[0]->snake->gameObject().name()));
}

TEST_F(RegisteredLeaderboardTest, ThePlayerFarDownTakesTheLastRowWithItsRealRank) {
  LoadArena();
  engine::GameObject& holder = engine::CreateGameObject("Registered");
  holder.SetActive(false);
  auto& list = holder.AddComponent<arena::OptimizedIngameLeaderboardManager>();
  list.listItemPrefab = &test::Templates().row;
  holder.SetActive(true);
  std::vector<int> lengths;
  // The first 22 bots have lengths 60 down to 39 and the other 17 have 3, so a player of 38 is
  // 23rd.
  for (int i = 0; i < 39; ++i) lengths.push_back(i < 22 ? 60 - i : 3);
  MakeBots(lengths);
  SetPlayer(38);  // position 23 of 40
  Step();
  list.ForceRefresh();
  ASSERT_EQ(list.sortedData.size(), 40u);
  ListItem& last = *list.cachedListItems[9];
  // The last row shows the real rank here, not its position 10 as in the other list.
  EXPECT_EQ(last.rank, 23);
  EXPECT_EQ(last.playerName, "Me");
  EXPECT_EQ(last.score, 38);
  EXPECT_EQ(last.scoreUI->color(), kGreen);
  EXPECT_EQ(list.GetPlayerActualRank(), 23);
}

TEST_F(RegisteredLeaderboardTest, SmallChangesAreSkippedAndOneRefreshPerFrame) {
  LoadArena({.withPlayer = false});
  auto& list = Make();
  auto bots = MakeBots({10, 10});
  list.RegisterSnake(bots[0]);
  list.RegisterSnake(bots[1]);
  RunFor(0.15);
  // 10 + 10: each bot counts once, although it was also registered by hand.
  ASSERT_EQ(list.lastTotalScore, 20);
  struct Step {
    int growth;
    bool refreshed;
  };
  // From a total of 20, two more make 22 and are skipped, three more make 25 and refresh the list,
  // and one more makes 26 and is skipped again.
  for (const auto& [growth, refreshed] : {Step{2, false}, Step{3, true}, Step{1, false}}) {
    SetLength(*bots[0], bots[0]->totalBodyParts + growth);
    int before = list.sortedData[0]->score;
    // The local struct hides the fixture's Step, hence this->. The new frame is needed because
    // each frame allows a single refresh attempt.
    this->Step();
    list.UpdateLeaderboardData();
    EXPECT_EQ(list.sortedData[0]->score != before, refreshed) << "growth " << growth;
  }
  // A forced refresh in a frame that already tried does nothing.
  SetLength(*bots[1], 30);
  list.ForceRefresh();
  // The other bot now has 30 against 16 and would lead after a refresh; the old order shows that
  // none took place.
  EXPECT_EQ(list.sortedData[0]->snake.get(), bots[0]);
  EXPECT_TRUE(list.enableSmartUpdate);
}

TEST_F(RegisteredLeaderboardTest, DeadSnakesLeaveAndSnakesJoinWhenCreated) {
  LoadArena({.withPlayer = false});
  // A respawned bot would join the list and spoil the counts below.
  GameController::canRespawnDeadBots = false;
  auto& list = Make();
  RunFor(0.2);  // past the initial registration
  auto bots = MakeBots({10, 9, 8});
  EXPECT_EQ(list.registeredSnakes.size(), 3u);  // joined in their creation
  bots[0]->Die();
  // Checked without a step in between: a death takes the snake off the list at once.
  EXPECT_EQ(list.registeredSnakes.size(), 2u);
  // Destroyed without leaving: gone at the next refresh attempt, even a skipped one.
  engine::Destroy(bots[1]->gameObject());
  Step();
  list.UpdateLeaderboardData();
  EXPECT_EQ(list.registeredSnakes.size(), 1u);
  EXPECT_EQ(list.leaderboardItemData.size(), 1u);
}

}  // namespace
