#pragma once
// The saved player state: the root DataKeeper and the records below it, with their
// constructor defaults. Field order is the order of the save file and of the backup
// text. Records are plain data; whoever changes the live state saves right after.

#include <memory>

#include "data/date_time.h"
#include "data/game_enums.h"
#include "data/list.h"
#include "data/text.h"

namespace data {

struct BoosterSaveData {
  int amount = 3;        // units in stock
  int upgradeStage = 0;  // index into the booster's stat table
  friend bool operator==(const BoosterSaveData&, const BoosterSaveData&) = default;
};

struct ModeActivity {
  explicit ModeActivity(GameMode mode) : gameMode(mode) {}
  GameMode gameMode;
  int kill = 0;
  int playTime = 0;  // whole seconds
  int collectedFood = 0;
  int score = 0;  // best final score
  friend bool operator==(const ModeActivity&, const ModeActivity&) = default;
};

// A task template of the catalog, or a saved task (the last three fields are filled
// when a task is made from its template).
struct TaskData {
  Text description;  // localization key; tasks of one template share the string object
  float basicTargetAmount = 0;
  int basicReward = 0;
  TaskTypes taskType = TaskTypes::Food;
  TaskMode taskMode = TaskMode::Total;
  float startAmount = 0;
  float targetAmount = 0;
  int reward = 0;
  friend bool operator==(const TaskData&, const TaskData&) = default;
};

struct GameDatabase {
  int xp = 0;
  int skinId = 0;
  int foodSkinId = 0;
  int pilSkinId = 0;
  bool isTutorialShow = false;
  bool isFirstTime = true;
  bool soundState = true;
  bool musicState = true;
  Text increaseHash;             // the pending coin increase; null or empty: none
  DateTime lastSpinTime;         // UTC time of the next allowed spin
  DateTime lastRewardVideoTime;  // UTC time of the next allowed coin video
  Language currentLanguage = Language::Farsi;
  List<int> skinPurchaseId;
  List<int> profilePicturePurchaseId;
  BoosterSaveData unzoom;
  BoosterSaveData magnet;
  BoosterSaveData scoreMultiple;
  BoosterSaveData extraSpeed;
  BoosterSaveData shield;
  friend bool operator==(const GameDatabase&, const GameDatabase&) = default;
};

struct PlayerActivityDatabase {
  int totalCollectedFood = 0;
  int totalKill = 0;
  int totalPlay = 0;      // matches started
  int totalPlayTime = 0;  // whole seconds
  int totalTaskComplete = 0;
  int lastTaskIndex = 0;  // the template the next task is made from
  // At most one record per mode, in the order the modes were first looked up. The
  // records are shared objects: a caller may keep one while the list grows.
  List<std::shared_ptr<ModeActivity>> modeActivities;
  List<TaskData> taskSaveData;
};

struct Profile {
  Text playerName;
  int profileId = 0;
  int avatarID = 0;
  int coin = 0;
  friend bool operator==(const Profile&, const Profile&) = default;
};

// The root. A copy refers to the same three sub-records (see Clone).
struct DataKeeper {
  DataKeeper();  // a fresh default state
  std::shared_ptr<GameDatabase> gameDatabase;
  std::shared_ptr<PlayerActivityDatabase> playerActivityDatabase;
  std::shared_ptr<Profile> profile;

  // A new root over the same sub-records: what is written from it is the live state.
  DataKeeper Clone() const { return *this; }
};

// Deep comparison of two states (the list records by content).
bool SameContent(const PlayerActivityDatabase& a, const PlayerActivityDatabase& b);
bool SameContent(const DataKeeper& a, const DataKeeper& b);

}  // namespace data
