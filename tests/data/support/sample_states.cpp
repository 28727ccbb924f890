/*
 * Builds two in-memory player states for tests of saving. RichState fills the game database, the
 * activity records and the profile by hand, writing through references into the keeper it returns.
 * LargeState starts from that result and tops it up, so a change to RichState also shifts what
 * LargeState adds.
 */
#include "tests/data/support/sample_states.h"

namespace test {

using namespace data;

DataKeeper RichState() {
  DataKeeper state;
  GameDatabase& g = *state.gameDatabase;
  g.xp = 2450;
  g.skinId = 3;
  g.foodSkinId = 2;
  g.pilSkinId = 1;
  g.isTutorialShow = true;
  g.isFirstTime = false;
  g.musicState = false;
  g.increaseHash = "q83vEjRWeJA=";
  g.lastSpinTime = DateTime::FromUtcTicks(638500000000000000);
  // 123456789 ticks after the spin time above, so a save that drops the low digits shows up.
  g.lastRewardVideoTime = DateTime::FromUtcTicks(638500000123456789);
  g.currentLanguage = Language::English;
  for (int id : {0, 3, 5}) g.skinPurchaseId.Add(id);
  g.profilePicturePurchaseId.Add(2);
  g.magnet = {1, 2};
  g.shield = {0, 4};
  PlayerActivityDatabase& a = *state.playerActivityDatabase;
  a.totalCollectedFood = 5120;
  a.totalKill = 33;
  a.totalPlay = 41;
  a.totalPlayTime = 7265;
  a.totalTaskComplete = 6;
  a.lastTaskIndex = 4;
  for (GameMode mode : {GameMode::QuickPlay, GameMode::Speed, GameMode::BattleRoyale}) {
    auto record = std::make_shared<ModeActivity>(mode);
    // Derived from the mode's number, so kills and play time tell the records apart; food and
    // score are the same in all three.
    record->kill = static_cast<int>(mode) * 3;
    record->playTime = 600 + static_cast<int>(mode);
    record->collectedFood = 1200;
    record->score = 350;
    a.modeActivities.Add(record);
  }
  TaskData eat{"task_eat_food", 50, 20, TaskTypes::Food, TaskMode::QuickPlay, 1200, 150, 60};
  TaskData kill{"task_kill_snakes", 5, 30, TaskTypes::Kill, TaskMode::Total, 33, 15, 90};
  a.taskSaveData.Add(eat);
  a.taskSaveData.Add(kill);
  eat.startAmount = 1250;
  a.taskSaveData.Add(eat);  // the same description object as the first
  state.profile->playerName = "مار طلایی";
  state.profile->profileId = 90210;
  state.profile->avatarID = 2;
  state.profile->coin = 1375;
  return state;
}

DataKeeper LargeState() {
  DataKeeper state = RichState();
  PlayerActivityDatabase& a = *state.playerActivityDatabase;
  for (int mode = 1; mode <= 8; ++mode) {
    // Modes RichState already recorded are skipped, which keeps one record per mode.
    bool known = false;
    for (const auto& record : a.modeActivities) known |= record->gameMode == static_cast<GameMode>(mode);
    if (!known) a.modeActivities.Add(std::make_shared<ModeActivity>(static_cast<GameMode>(mode)));
  }
  // Each text is made once and reused through i % 12, so tasks 3, 15 and 27 share one description.
  Text descriptions[12];
  for (int i = 0; i < 12; ++i) descriptions[i] = Text("task_template_" + std::to_string(i));
  while (a.taskSaveData.count() < 100) {
    // RichState leaves three tasks, so i runs from 3 to 99 and 97 tasks are added.
    int i = a.taskSaveData.count();
    a.taskSaveData.Add({descriptions[i % 12], 10.0f + i, 5 + i, static_cast<TaskTypes>(i % 4),
                        static_cast<TaskMode>(i % 8), static_cast<float>(i * 3), 20.0f + i, 10 + i});
  }
  for (int i = 0; i < 100; ++i) state.gameDatabase->skinPurchaseId.Add(i);
  for (int i = 0; i < 100; ++i) state.gameDatabase->profilePicturePurchaseId.Add(i);
  return state;
}

}  // namespace test
