#include "data/catalogs/task_database.h"

#include "data/catalogs/catalog_file.h"
#include "data/save_system.h"
#include "data/xp_manager.h"
#include "engine/core/log.h"
#include "engine/math/saturating.h"

namespace data {

std::optional<TaskData> TaskDatabase::CreateTask() const {
  if (basicTasks.empty()) {
    engine::Log::Error("There are no task templates to make a task from");
    return std::nullopt;
  }
  SaveSystem& save = SaveSystem::Instance();
  GameData& gameData = save.gameData();
  PlayerActivityDatabase& activity = gameData.GetPlayerActivityDatabase();
  int count = static_cast<int>(basicTasks.size());
  int index = activity.lastTaskIndex;
  if (index < 0 || index >= count) {
    engine::Log::Warning("The saved task index " + std::to_string(index) + " is outside the " + std::to_string(count) +
                         " task templates; starting again at the first");
    index = 0;
  }
  const TaskData& t = basicTasks[static_cast<size_t>(index)];
  int level = XpManager::GetLevelByXP(gameData.GetGameDatabase().xp);
  int counter =
      t.taskMode == TaskMode::Total
          ? GetCurrentPlayerActivityByTaskType(t.taskType)
          : GetPlayerActivityByMode(*gameData.GetModeActivity(ConverTaskModeToGameMode(t.taskMode)), t.taskType);
  activity.lastTaskIndex = index < count - 1 ? index + 1 : 0;
  save.Save();

  TaskData task = t;
  task.startAmount = static_cast<float>(counter);
  task.targetAmount = t.basicTargetAmount * static_cast<float>(level);
  task.reward = engine::SaturatingMultiply(t.basicReward, level);
  return task;
}

int TaskDatabase::GetCurrentPlayerActivity(TaskMode taskMode, TaskTypes taskType) const {
  return taskMode == TaskMode::Total ? GetCurrentPlayerActivityByTaskType(taskType)
                                     : GetCurrentPlayerActivityByMode(taskMode, taskType);
}

int TaskDatabase::GetCurrentPlayerActivityByTaskType(TaskTypes taskType) const {
  const PlayerActivityDatabase& activity = SaveSystem::Instance().gameData().GetPlayerActivityDatabase();
  switch (taskType) {
    case TaskTypes::Food:
      return activity.totalCollectedFood;
    case TaskTypes::Kill:
      return activity.totalKill;
    case TaskTypes::PlayGame:
      return activity.totalPlay;
    // Score ends up here too: it is counted per mode and has no all-mode figure in this switch.
    default:
      break;
  }
  engine::Log::Error("task type=" + EnumName(taskType) + " not Find!!");
  return -1;
}

int TaskDatabase::GetCurrentPlayerActivityByMode(TaskMode taskMode, TaskTypes taskType) const {
  GameData& gameData = SaveSystem::Instance().gameData();
  // The loop only asks whether some saved task has this mode; that task's type and amounts are not
  // looked at. The figure itself comes from the mode's activity record.
  for (const TaskData& task : gameData.GetPlayerActivityDatabase().taskSaveData)
    if (task.taskMode == taskMode)
      return GetPlayerActivityByMode(*gameData.GetModeActivity(ConverTaskModeToGameMode(taskMode)), taskType);
  engine::Log::Error("taskMode =" + EnumName(taskMode) + "Not Find");
  return 0;
}

int TaskDatabase::GetPlayerActivityByMode(const ModeActivity& modeActivity, TaskTypes taskMode) const {
  switch (taskMode) {
    case TaskTypes::Food:
      return modeActivity.collectedFood;
    case TaskTypes::Kill:
      return modeActivity.kill;
    case TaskTypes::PlayGame:
      return modeActivity.playTime;
    case TaskTypes::Score:
      return modeActivity.score;
  }
  engine::Log::Error("task type=" + EnumName(taskMode) + " not Find!!");
  return -1;
}

// Relies on both enumerations giving a mode the same number. Inserting or reordering a mode in one
// of them alone would make tasks read another mode's counters without any log.
GameMode TaskDatabase::ConverTaskModeToGameMode(TaskMode taskMode) const {
  int32_t value = static_cast<int32_t>(taskMode);
  if (value >= 1 && value <= 7) return static_cast<GameMode>(value);
  engine::Log::Error("task mode=" + EnumName(taskMode) + " not Find!!");
  return GameMode::QuickPlay;
}

TaskDatabase TaskDatabase::FromJson(const JsonObjectReader& root) {
  static constexpr std::array<TaskTypes, 4> kTypes = {TaskTypes::Food, TaskTypes::Kill, TaskTypes::PlayGame,
                                                      TaskTypes::Score};
  static constexpr std::array<TaskMode, 8> kModes = {TaskMode::Total,    TaskMode::QuickPlay, TaskMode::Infinity,
                                                     TaskMode::BossHunt, TaskMode::GetTo,     TaskMode::BattleRoyale,
                                                     TaskMode::Night,    TaskMode::Speed};
  // Templates keep the default start amount, target and reward; CreateTask fills these in on its
  // copy.
  TaskDatabase db;
  root.ForEach("basicTasks", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    TaskData t;
    t.description = Text(r.String("description"));
    t.basicTargetAmount = r.Float("basicTargetAmount");
    RequireNonNegative(t.basicTargetAmount, r.PathOf("basicTargetAmount"));
    t.basicReward = r.Int("basicReward");
    RequireNonNegative(t.basicReward, r.PathOf("basicReward"));
    t.taskType = EnumFromName(r.Field("taskType"), r.PathOf("taskType"), kTypes);
    t.taskMode = EnumFromName(r.Field("taskMode"), r.PathOf("taskMode"), kModes);
    db.basicTasks.push_back(std::move(t));
  });
  return db;
}

}  // namespace data
