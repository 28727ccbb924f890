#pragma once
// One row of the tasks panel: the task's description, reward and progress; once
// the target is reached a collect button pays the reward and puts the next task
// from the generator in the task's place.

#include "data/player_records.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class TaskItem : public engine::Component {
 public:
  // Template data.
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> completedText;
  engine::ObjectRef collectRewardButton;
  engine::Ref<engine::Image> progressBar;

  data::TaskData taskData;  // a copy of the saved task

  void Initialize(const data::TaskData& task);
  // The progress as the counters stand now; not refreshed while the menu stays open.
  void SetProgressData();
  // Bound to the collect button; runs on alone. Pays once: a later call, before the
  // row has gone at the end of the frame, does nothing.
  void OnCollectReward();

 private:
  engine::Task<> CollectReward();
  void DeleteCurrentTask();

  bool isCollected_ = false;
};

}  // namespace menus
