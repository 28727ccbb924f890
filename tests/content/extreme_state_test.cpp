// A readable save file may hold any value: with every integer of it at the 32-bit
// maximum, a whole match and its game-over sequence run without an overflow (the
// sanitizer build stops at the first one) and every counter stops at the maximum.

#include <climits>

#include "arena/boosters_controller.h"
#include "arena/game_controller.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "data/save_system.h"
#include "engine/store/atomic_file.h"
#include "tests/content/match_fixture.h"

namespace {

using data::GameMode;

data::DataKeeper EveryIntegerAtItsMaximum() {
  constexpr int kMax = INT_MAX;
  data::DataKeeper state;
  data::GameDatabase& g = *state.gameDatabase;
  g.xp = g.skinId = g.foodSkinId = g.pilSkinId = kMax;
  for (int id : {0, kMax}) {
    g.skinPurchaseId.Add(id);
    g.profilePicturePurchaseId.Add(id);
  }
  for (data::BoosterSaveData* booster : {&g.unzoom, &g.magnet, &g.scoreMultiple, &g.extraSpeed, &g.shield})
    *booster = {kMax, kMax};
  data::PlayerActivityDatabase& a = *state.playerActivityDatabase;
  a.totalCollectedFood = a.totalKill = a.totalPlay = a.totalPlayTime = a.totalTaskComplete = a.lastTaskIndex = kMax;
  for (int mode = 1; mode <= 7; ++mode) {
    auto record = std::make_shared<data::ModeActivity>(static_cast<GameMode>(mode));
    record->kill = record->playTime = record->collectedFood = record->score = kMax;
    a.modeActivities.Add(record);
  }
  a.taskSaveData.Add({"task_eat_food", 50, kMax, data::TaskTypes::Food, data::TaskMode::Total, 0, 50, kMax});
  data::Profile& p = *state.profile;
  p.profileId = p.avatarID = p.coin = kMax;
  return state;
}

class ExtremeStateTest : public test::MatchTest {};

TEST_F(ExtremeStateTest, EveryIntegerAtItsMaximumPlaysAMatchToItsEnd) {
  data::save_file::SaveFileWriter writer(data::save_file::kDefaultLibraryName);
  const std::vector<uint8_t>& stream = writer.Write(EveryIntegerAtItsMaximum());
  ASSERT_TRUE(engine::WriteFileAtomically(dataDirectory() + "/data.fun", std::as_bytes(std::span(stream))).ok);

  Start(GameMode::QuickPlay);
  ASSERT_EQ(data::SaveSystem::Instance().gameData().GetProfile().coin, INT_MAX);  // the file was read
  if (arena::BoostersController* boosters = arena::BoostersController::Instance.get()) {
    boosters->IncreaseBoosterAmountByType(data::BoosterTypes::Magnet, 1);  // a pickup
    boosters->ActivateBoosterIngame(data::BoosterTypes::ScoreMultiplier);
  }
  Circle(122);
  ASSERT_TRUE(arena::GameController::isGameFinished);
  RunFor(3.1);
  EXPECT_EQ(panelAppearances(), 1);

  data::GameData& state = data::SaveSystem::Instance().gameData();
  EXPECT_EQ(Activity().totalPlay, INT_MAX);
  EXPECT_EQ(Activity().totalPlayTime, INT_MAX);
  EXPECT_EQ(state.GetModeActivity(GameMode::QuickPlay)->playTime, INT_MAX);
  EXPECT_EQ(state.GetProfile().coin, INT_MAX);
  EXPECT_EQ(state.GetGameDatabase().xp, INT_MAX);
  EXPECT_EQ(state.GetGameDatabase().magnet.amount, INT_MAX);
}

}  // namespace
