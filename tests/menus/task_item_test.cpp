#include "menus/task_item.h"

#include <gtest/gtest.h>

#include "data/save_system.h"
#include "engine/core/objects.h"
#include "tests/menus/panel_fixture.h"

namespace {

using data::TaskData;
using data::TaskMode;
using data::TaskTypes;
using menus::TaskItem;

class TaskItemTest : public test::PanelTest {
 protected:
  TaskItemTest() {
    // At level 1 (no experience) targets and rewards are the templates' own.
    tasks_.basicTasks = {{"task_eat_food", 20, 30, TaskTypes::Food, TaskMode::Total},
                         {"task_kill_snakes", 5, 40, TaskTypes::Kill, TaskMode::Total}};
    menus::PanelServices services;
    services.taskDatabase = [this]() -> const data::TaskDatabase& { return tasks_; };
    services.createTaskItem = [this](const TaskData& task) {
      // Zero here means that the new row was made before the wallet was called. The note has to be
      // taken before the row is built.
      orderAtNewRow_ = wallet.calls.size();
      Row(task);
    };
    menus::UseServices(services);
    row_ = {"TaskRow", [](engine::GameObject& o) {
              auto& item = o.AddComponent<TaskItem>();
              item.descriptionText = &Label(o, "Description");
              item.progressText = &Label(o, "Progress");
              item.rewardText = &Label(o, "Reward");
              item.completedText = &Label(o, "Completed");
              engine::GameObject& collect = engine::CreateGameObject("Collect", &o.transform());
              // The button starts hidden, so a row that shows it must have turned it on itself.
              collect.SetActive(false);
              item.collectRewardButton = &collect;
              item.progressBar = &Picture(o, "Bar");
            }};
    content_ = &engine::CreateGameObject("Content");
  }

  TaskItem& Row(const TaskData& task) {
    auto& item = *engine::Instantiate(row_, &content_->transform()).GetComponent<TaskItem>();
    item.Initialize(task);
    return item;
  }
  // Says "reached" only when the collect button and the completed text are visible and the
  // progress text is hidden. A row that switched just some of them falls through to the progress
  // text and fails the comparison.
  static std::string Look(const TaskItem& row) {
    if (row.collectRewardButton->activeSelf() && row.completedText->gameObject().activeSelf() &&
        !row.progressText->gameObject().activeSelf())
      return "reached " + std::to_string(row.progressBar->fillAmount());
    return row.progressText->text() + " " + std::to_string(row.progressBar->fillAmount());
  }
  data::PlayerActivityDatabase& activity() { return state().GetPlayerActivityDatabase(); }

  data::TaskDatabase tasks_;
  engine::ObjectTemplate row_;
  engine::GameObject* content_ = nullptr;
  // Starts at a number the test's few wallet calls cannot reach, so a row that was never made is
  // not mistaken for one made first.
  size_t orderAtNewRow_ = 99;
};

TEST_F(TaskItemTest, ProgressCountsFromTheStartExceptForScores) {
  struct Case {
    TaskTypes type;
    TaskMode mode;
    int counter;
    float start;
    std::string look;
  };
  // Counted tasks subtract their start: 12 - 5 = 7 of 10 gives 0.7, and 40 - 38.5 = 1.5 gives
  // 0.15. The first score row has 12 as both score and start and is still reached, because nothing
  // is subtracted.
  const Case cases[] = {
      {TaskTypes::Food, TaskMode::Total, 12, 5, "7/10 0.700000"},
      {TaskTypes::Food, TaskMode::Total, 15, 5, "reached 1.000000"},  // exactly the target
      {TaskTypes::Kill, TaskMode::Total, 40, 38.5f, "1.5/10 0.150000"},
      // A score task reads the best score itself, so it can be reached at once.
      {TaskTypes::Score, TaskMode::Night, 12, 12, "reached 1.000000"},
      {TaskTypes::Score, TaskMode::Night, 9, 0, "9/10 0.900000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    activity().taskSaveData.Clear();
    activity().totalCollectedFood = activity().totalKill = c.counter;
    // The template's reward of 5 differs from the task's own 50, so the reward text shows which of
    // the two the row uses.
    TaskData task{"task_x", 10, 5, c.type, c.mode, c.start, 10, 50};
    activity().taskSaveData.Add(task);
    state().GetModeActivity(data::GameMode::Night)->score = c.counter;
    TaskItem& row = Row(task);
    EXPECT_EQ(Look(row), c.look);
    EXPECT_EQ(row.descriptionText->text(), "[task_x]");
    EXPECT_EQ(row.rewardText->text(), "50");
  }
}

TEST_F(TaskItemTest, CollectingReplacesTheTaskBeforePayingTheReward) {
  activity().totalCollectedFood = 30;
  activity().lastTaskIndex = 1;
  const TaskData done{"task_eat_food", 20, 30, TaskTypes::Food, TaskMode::Total, 10, 10, 50};
  const TaskData other{"task_play_games", 3, 10, TaskTypes::PlayGame, TaskMode::Total, 0, 3, 10};
  for (const TaskData& t : {other, done, other}) activity().taskSaveData.Add(t);
  Row(other);
  TaskItem& row = Row(done);
  Row(other);
  row.OnCollectReward();
  // A second call before the row has gone (a double tap in one frame) pays nothing.
  row.OnCollectReward();

  EXPECT_EQ(
      gameLogs,
      (std::vector<test::GameLogLine>{{"task_complete", "Complete This Tasktask_eat_food target =10 reward=50"}}));
  EXPECT_EQ(orderAtNewRow_, 0u);
  ASSERT_EQ(wallet.calls.size(), 1u);
  EXPECT_EQ(wallet.calls[0].changeValue, 50);
  EXPECT_TRUE(wallet.calls[0].useEffect);
  Step(2);
  EXPECT_EQ(profile().coin, 50);

  // The saved list keeps its length: the collected task out, the next one at the end.
  const TaskData next{"task_kill_snakes", 5, 40, TaskTypes::Kill, TaskMode::Total, 0, 5, 40};
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(activity().taskSaveData.items(), (std::vector<TaskData>{other, other, next}));
  EXPECT_EQ(activity().totalTaskComplete, 1);
  EXPECT_EQ(activity().lastTaskIndex, 0);
  // The rows follow: the old one gone, the new one last.
  ASSERT_EQ(content_->transform().children().size(), 3u);
  EXPECT_EQ(content_->transform().children()[2]->gameObject().GetComponent<TaskItem>()->taskData, next);
}

}  // namespace
