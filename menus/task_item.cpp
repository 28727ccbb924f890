#include "menus/task_item.h"

#include <charconv>

#include "api/game_log_events.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/math/saturating.h"
#include "menus/panel_services.h"

namespace menus {
namespace {

// The shortest text that reads back as the same number ("3", "2.5").
std::string Number(float value) {
  // The shortest form of a float fits easily in 32 characters, so the error code is not checked.
  // to_chars writes no terminator, hence the explicit end pointer.
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace

void TaskItem::Initialize(const data::TaskData& task) {
  taskData = task;
  if (descriptionText) descriptionText->SetText(Services().localized(taskData.description.str()));
  if (rewardText) rewardText->SetText(std::to_string(taskData.reward));
  SetProgressData();
}

void TaskItem::SetProgressData() {
  const data::TaskDatabase& tasks = Services().taskDatabase();
  const int current = tasks.GetCurrentPlayerActivity(taskData.taskMode, taskData.taskType);
  engine::Log::Info(data::EnumName(taskData.taskMode) + data::EnumName(taskData.taskType) + std::to_string(current) +
                    Number(taskData.startAmount));
  // A score task measures the best score itself, the others what was gained since
  // the task was made.
  const float progress = taskData.taskType == data::TaskTypes::Score
                             ? static_cast<float>(current)
                             : static_cast<float>(current) - taskData.startAmount;
  // With a start amount of 40 and a target of 25, a count of 65 reaches the target: 65 - 40 = 25.
  const bool reached = progress >= taskData.targetAmount;
  if (completedText) completedText->gameObject().SetActive(reached);
  if (progressText) progressText->gameObject().SetActive(!reached);
  if (reached) {
    if (collectRewardButton) collectRewardButton->SetActive(true);
    if (progressBar) progressBar->SetFillAmount(1);
    return;
  }
  if (progressText) progressText->SetText(Number(progress) + "/" + Number(taskData.targetAmount));
  // Progress is below the target here, so a positive target gives a fill under 1: 10 of 25 fills
  // 0.4.
  if (progressBar) progressBar->SetFillAmount(progress / taskData.targetAmount);
}

void TaskItem::OnCollectReward() { CollectReward().Forget(); }

engine::Task<> TaskItem::CollectReward() {
  if (isCollected_) co_return;
  isCollected_ = true;
  const data::TaskData collected = taskData;
  api::GameLogEvent event =
      api::GameLogEvents::TaskComplete(collected.description.str(), collected.targetAmount, collected.reward);
  Services().insertGameLog(event.title, event.description);
  DeleteCurrentTask();
  co_await Services().updateCoin(collected.reward, true);
}

void TaskItem::DeleteCurrentTask() {
  std::optional<data::TaskData> next = Services().taskDatabase().CreateTask();
  data::SaveSystem& save = data::SaveSystem::Instance();
  data::PlayerActivityDatabase& activity = save.gameData().GetPlayerActivityDatabase();
  engine::AddTo(activity.totalTaskComplete, 1);
  activity.taskSaveData.Remove(taskData);
  // With no templates no task is made: the list shrinks rather than holding a
  // made-up task.
  if (next) activity.taskSaveData.Add(*next);
  save.Save();
  if (next) Services().createTaskItem(*next);
  engine::Destroy(gameObject());
}

}  // namespace menus
