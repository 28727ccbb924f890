#pragma once
// The task templates and the making of new tasks: templates are taken in turn, in
// a cycle, and a task's target and reward grow with the player's level. Also the
// counter look-ups that show a task's progress.

#include <optional>
#include <vector>

#include "data/json_object_reader.h"
#include "data/player_records.h"

namespace data {

class TaskDatabase {
 public:
  // Templates: only description, basicTargetAmount, basicReward, taskType and
  // taskMode matter.
  std::vector<TaskData> basicTasks;

  // The next task, made from the template at the saved lastTaskIndex; advances the
  // index (wrapping to 0) and saves. A saved index outside the templates starts
  // again at template 0; with no templates an error is logged and no task is made.
  std::optional<TaskData> CreateTask() const;

  // The counter a task measures: over all modes for Total, else in its mode.
  int GetCurrentPlayerActivity(TaskMode taskMode, TaskTypes taskType) const;
  // Food, Kill and PlayGame over all modes; any other type logs and gives -1.
  int GetCurrentPlayerActivityByTaskType(TaskTypes taskType) const;
  // The counter in one mode when a saved task of that mode exists (else logged, 0).
  int GetCurrentPlayerActivityByMode(TaskMode taskMode, TaskTypes taskType) const;
  // The counter of one mode record. The second parameter is a task type.
  int GetPlayerActivityByMode(const ModeActivity& modeActivity, TaskTypes taskMode) const;
  // TaskMode 1 to 7 as the GameMode of the same number; anything else logs and
  // gives QuickPlay.
  GameMode ConverTaskModeToGameMode(TaskMode taskMode) const;

  // From the catalog file's root object; throws JsonFieldError.
  static TaskDatabase FromJson(const JsonObjectReader& root);
};

}  // namespace data
