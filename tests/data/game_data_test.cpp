// The holder's look-ups: booster slots by type and the per-mode records.

#include "data/game_data.h"

#include "data/save_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace data;

// Exercises the look-ups and setters of the live GameData, reached through the SaveSystem
// singleton. The look-ups hand out references or shared pointers into the saved state, so a write
// through them changes the save itself, and the tests compare addresses to prove it.
class GameDataTest : public test::EngineTest {
 protected:
  GameData& live() { return SaveSystem::Instance().gameData(); }
};

TEST_F(GameDataTest, BoosterSlotsByTypeAndUnknownTypesFallBackToUnzoom) {
  GameDatabase& db = live().GetGameDatabase();
  struct Case {
    int type;
    BoosterSaveData* slot;
    bool logged;
  };
  for (Case c : {Case{0, &db.unzoom, false}, Case{1, &db.magnet, false}, Case{2, &db.scoreMultiple, false},
                 Case{3, &db.extraSpeed, false}, Case{4, &db.shield, false}, Case{5, &db.unzoom, true},
                 Case{-1, &db.unzoom, true}}) {
    // Clearing the log in each round lets the count below belong to one look-up alone.
    log().Clear();
    EXPECT_EQ(&GameData::GetBoosterByType(static_cast<BoosterTypes>(c.type)), c.slot) << c.type;
    EXPECT_EQ(log().Count(engine::LogLevel::Error), c.logged ? 1 : 0) << c.type;
  }
  log().Clear();
  // An unknown type yields a reference to the real unzoom slot, so the 9 written here lands in the
  // save.
  GameData::GetBoosterByType(static_cast<BoosterTypes>(7)).amount = 9;
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Type =7Dosent Exist"));
  EXPECT_EQ(db.unzoom.amount, 9);
}

TEST_F(GameDataTest, ModeRecordIsAppendedOnceAndTheFirstOfTwoCounts) {
  auto& modes = live().GetPlayerActivityDatabase().modeActivities;
  std::shared_ptr<ModeActivity> night = live().GetModeActivity(GameMode::Night);
  EXPECT_EQ(night->gameMode, GameMode::Night);
  EXPECT_EQ(night->kill + night->playTime + night->collectedFood + night->score, 0);
  EXPECT_EQ(modes.count(), 1);
  night->kill = 3;
  EXPECT_EQ(live().GetModeActivity(GameMode::Night)->kill, 3);
  EXPECT_EQ(modes.count(), 1);

  // A second record for the same mode can only get in by a direct Add; the look-up stops at the
  // first match and does not merge the two.
  auto duplicate = std::make_shared<ModeActivity>(GameMode::Night);
  modes.Add(duplicate);
  EXPECT_EQ(live().GetModeActivity(GameMode::Night), night);
  EXPECT_EQ(modes.count(), 2);
}

TEST_F(GameDataTest, SettersReplaceWholeRecords) {
  // The clone shares its records with the live state. SetProfile must put a new record in place
  // and not write into the shared one, or the clone's null name would turn into "Hydra".
  DataKeeper clone = live().GetDataKeeper().Clone();
  Profile fromBackend;
  fromBackend.playerName = "Hydra";
  fromBackend.coin = 40;
  live().SetProfile(fromBackend);
  EXPECT_EQ(live().GetProfile().playerName.str(), "Hydra");
  EXPECT_TRUE(clone.profile->playerName.isNull());  // an earlier clone keeps the old record

  PlayerActivityDatabase activity;
  activity.totalKill = 8;
  // The setter is overloaded, and the argument's type decides which of the two records is
  // replaced.
  live().SetGameDatabase(activity);
  EXPECT_EQ(live().GetPlayerActivityDatabase().totalKill, 8);
  GameDatabase game;
  game.xp = 12;
  live().SetGameDatabase(game);
  EXPECT_EQ(live().GetGameDatabase().xp, 12);
  live().SetDataKeeper(DataKeeper());
  EXPECT_EQ(live().GetGameDatabase().xp, 0);
}

}  // namespace
