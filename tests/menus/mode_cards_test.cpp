// The game-mode cards: the three regular modes and the day's event, their texts and
// records, the flip between their sides and the play button.

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "menus/game_mode_item.h"
#include "menus/menu_clock.h"
#include "menus/number_text.h"
#include "shell/init_manager.h"
#include "tests/menus/menu_scene_fixture.h"

namespace {

using data::GameMode;
using menus::GameModeItem;

class ModeCardsTest : public test::MenuSceneTest {
 protected:
  // The day is set through a static call and so outlives the fixture; setting it to 0 here keeps a
  // day chosen by one test from carrying into the next.
  ~ModeCardsTest() override { menus::MenuClock::testing::SetDayOfMonth(0); }

  // Reads the cards in child order, so an index is a position in the list: 0 to 2 are the regular
  // modes and 3 is the event. The pointers belong to the loaded scene, so collect them again after
  // each Boot.
  std::vector<GameModeItem*> Cards() {
    std::vector<GameModeItem*> cards;
    engine::Transform& content = menu().modeContent->transform();
    for (int i = 0; i < content.childCount(); ++i)
      cards.push_back(content.GetChild(i).gameObject().GetComponent<GameModeItem>());
    return cards;
  }
  // The event card is told by its active header and not by its mode, since on days 5 and 10 the
  // same mode also has a regular card.
  static bool IsEvent(const GameModeItem& card) { return card.eventHeader->activeSelf(); }
};

TEST_F(ModeCardsTest, ThreeRegularCardsAndTheEventOfTheDay) {
  struct Case {
    int day;
    GameMode event;
  };
  // Day 5's event is one of the regular modes: that mode gets two cards.
  for (const Case& c : {Case{1, GameMode::GetTo}, Case{5, GameMode::BossHunt}, Case{10, GameMode::Infinity},
                        Case{31, GameMode::GetTo}}) {
    SCOPED_TRACE(c.day);
    // The day must be in place before Boot, because the controller's hooks run during it.
    menus::MenuClock::testing::SetDayOfMonth(c.day);
    Boot();
    std::vector<GameModeItem*> cards = Cards();
    // An assertion, not an expectation: the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(cards.size(), 4u);
    const GameMode regular[] = {GameMode::QuickPlay, GameMode::Infinity, GameMode::BossHunt};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cards[i]->gameMode(), regular[i]);
      EXPECT_FALSE(IsEvent(*cards[i]));
    }
    EXPECT_EQ(cards[3]->gameMode(), c.event);
    EXPECT_TRUE(IsEvent(*cards[3]));
  }
}

TEST_F(ModeCardsTest, AnEventMissingFromTheCatalogShowsTheFirstEntry) {
  engine::GameObject& boot = engine::CreateGameObject("InitManager");
  auto& init = boot.AddComponent<shell::InitManager>();
  init.gameModeDatabase.gameModeDatas = {{"mode_quickplay_name", "", "", "", GameMode::QuickPlay},
                                         {"mode_infinity_name", "", "", "", GameMode::Infinity},
                                         {"mode_bosshunt_name", "", "", "", GameMode::BossHunt}};
  // All 31 days name a mode that the three entries above lack, so the lookup fails whatever the
  // date of the run, and the card falls back to entry 0, QuickPlay.
  init.gameModeDatabase.monthlyGameModes.assign(31, GameMode::Night);
  Boot();
  std::vector<GameModeItem*> cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[3]->gameMode(), GameMode::QuickPlay);
  EXPECT_TRUE(IsEvent(*cards[3]));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Gamem Mode:Night not Find"));
}

TEST_F(ModeCardsTest, CardsShowTheLocalizedTextsAndTheSavedRecords) {
  // The record is filled in before Boot, so the cards find it when they are set up. 3725 seconds
  // is 1 hour, 2 minutes and 5 seconds, hence "01:02:05" below.
  auto played = state().GetModeActivity(GameMode::Infinity);
  played->score = 5120;
  played->kill = 7;
  played->collectedFood = 1300;
  played->playTime = 3725;
  // Counted after Infinity's record was fetched, so growth seen at the end comes from modes that
  // had none before Boot.
  const int records = static_cast<int>(state().GetPlayerActivityDatabase().modeActivities.count());
  Boot();
  std::vector<GameModeItem*> cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[1]->nameText->text(), "Infinity");
  EXPECT_EQ(cards[1]->descriptionText->text(), "No clock: play until your snake falls.");
  EXPECT_EQ(cards[1]->scoreText->text(), "5120");
  EXPECT_EQ(cards[1]->killText->text(), "7");
  EXPECT_EQ(cards[1]->foodText->text(), "1300");
  EXPECT_EQ(cards[1]->timeText->text(), "01:02:05");
  // Never played: zeros, and a record appended for the mode.
  EXPECT_EQ(cards[0]->scoreText->text(), "0");
  EXPECT_EQ(cards[0]->timeText->text(), "00:00:00");
  EXPECT_GT(static_cast<int>(state().GetPlayerActivityDatabase().modeActivities.count()), records);
}

TEST_F(ModeCardsTest, TheInfoButtonFlipsBetweenTheSides) {
  Boot();
  GameModeItem& card = *Cards()[0];
  card.OnInfoButton();
  EXPECT_TRUE(card.overviewPanel->activeSelf());  // the sides swap half way
  RunFor(0.15);
  EXPECT_FALSE(card.isOverview());
  EXPECT_TRUE(card.detailPanel->activeSelf());
  EXPECT_FALSE(card.overviewPanel->activeSelf());
  RunFor(0.2);
  // The second half of the turn brings the card back to angle 0, so the detail side ends up facing
  // the same way as the overview did.
  EXPECT_NEAR(engine::QuaternionToEuler(card.transform().localRotation()).y, 0.0f, 0.01f);
  card.OnInfoButton();
  RunFor(0.35);
  EXPECT_TRUE(card.isOverview());
  EXPECT_TRUE(card.overviewPanel->activeSelf());
  EXPECT_FALSE(card.detailPanel->activeSelf());
}

TEST_F(ModeCardsTest, ThePlayButtonStartsItsMode) {
  // With the tutorial flag already set, play leads to the match instead of the help panel.
  state().GetGameDatabase().isTutorialShow = true;
  Boot();
  Cards()[2]->OnStartGameMode();
  // The mode is stored within the call, while the scene changes only after a delay; hence the wait
  // before the last check.
  EXPECT_EQ(shell::InitManager::gameMode, GameMode::BossHunt);
  RunFor(0.4);
  EXPECT_EQ(activeScene(), "Game");
}

// Hours are not wrapped at a day: 360000 / 3600 gives "100:00:00". Grouping leaves the minus sign
// in front, so -4500 reads "-4,500".
TEST(NumberText, PlayTimesAndGroupedNumbers) {
  const std::pair<long long, const char*> times[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
  for (auto [seconds, text] : times) EXPECT_EQ(menus::PlayTimeText(seconds), text);
  const std::pair<long long, const char*> numbers[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
  for (auto [value, text] : numbers) EXPECT_EQ(menus::GroupedNumber(value), text);
}

}  // namespace
