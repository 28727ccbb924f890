// Making tasks from templates in turn, their level scaling, and the counters a
// task's progress is read from.

#include "data/catalogs/task_database.h"

#include <filesystem>

#include "data/save_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace data;

// The three templates differ in description, type and mode, so a created task shows which one it
// came from. live() and activity() reach into the SaveSystem singleton, the same state that
// CreateTask reads and updates; a test prepares it there and checks the effects there.
class TaskDatabaseTest : public test::EngineTest {
 protected:
  TaskDatabaseTest() {
    tasks.basicTasks = {
        {"A", 10, 5, TaskTypes::Food, TaskMode::QuickPlay},
        {"B", 3, 7, TaskTypes::Kill, TaskMode::Total},
        {"C", 2, 9, TaskTypes::PlayGame, TaskMode::Night},
    };
  }
  GameData& live() { return SaveSystem::Instance().gameData(); }
  PlayerActivityDatabase& activity() { return live().GetPlayerActivityDatabase(); }
  TaskDatabase tasks;
};

TEST_F(TaskDatabaseTest, TemplatesAreUsedInTurnAndTheIndexIsSaved) {
  struct Step {
    const char* description;
    int indexAfter;
  };
  for (Step s : {Step{"A", 1}, Step{"B", 2}, Step{"C", 0}, Step{"A", 1}}) {
    std::optional<TaskData> task = tasks.CreateTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->description.str(), s.description);
    EXPECT_EQ(activity().lastTaskIndex, s.indexAfter);
  }
  SaveSystem::Instance().WaitForSaves();
  EXPECT_TRUE(std::filesystem::exists(SaveSystem::FilePath()));
  live().SetDataKeeper(DataKeeper());
  SaveSystem::Instance().Load();
  EXPECT_EQ(activity().lastTaskIndex, 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TaskDatabaseTest, TasksOfOneTemplateShareItsDescriptionObject) {
  TaskDatabase single;
  single.basicTasks = {tasks.basicTasks[0]};
  std::optional<TaskData> first = single.CreateTask();
  std::optional<TaskData> second = single.CreateTask();
  // SameObject tests identity; two equal but separate texts would not do.
  EXPECT_TRUE(first->description.SameObject(second->description));
  EXPECT_TRUE(first->description.SameObject(single.basicTasks[0].description));
}

TEST_F(TaskDatabaseTest, SavedIndexOutsideTheTemplatesStartsAgainAtTheFirst) {
  // One past the last template, far past it, and negative. Each falls back to template 0, so the
  // index saved afterwards is 1.
  for (int saved : {3, 99, -1}) {
    activity().lastTaskIndex = saved;
    std::optional<TaskData> task = tasks.CreateTask();
    ASSERT_TRUE(task) << saved;
    EXPECT_EQ(task->description.str(), "A") << saved;
    EXPECT_EQ(activity().lastTaskIndex, 1) << saved;
  }
}

TEST_F(TaskDatabaseTest, NoTemplatesMakesNoTaskAndChangesNothing) {
  TaskDatabase empty;
  activity().lastTaskIndex = 2;
  EXPECT_FALSE(empty.CreateTask());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no task templates"));
  EXPECT_EQ(activity().lastTaskIndex, 2);
  SaveSystem::Instance().WaitForSaves();
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::FilePath()));
}

TEST_F(TaskDatabaseTest, TargetAndRewardGrowWithTheLevel) {
  struct Row {
    int xp;
    float target;
    int reward;
  };
  // Target and reward are the template's 10 and 5 times the player's level. 500 XP is level 3,
  // giving 30 and 15; 2299 is still level 4, one short of level 5, giving 40 and 20; 76700 is
  // level 10, giving 100 and 50.
  for (Row r : {Row{0, 10, 5}, Row{500, 30, 15}, Row{2299, 40, 20}, Row{76700, 100, 50}}) {
    live().GetGameDatabase().xp = r.xp;
    // CreateTask advances the index, so without this reset the second row would be made from
    // template B.
    activity().lastTaskIndex = 0;
    std::optional<TaskData> task = tasks.CreateTask();
    EXPECT_FLOAT_EQ(task->targetAmount, r.target) << r.xp;
    EXPECT_EQ(task->reward, r.reward) << r.xp;
    EXPECT_FLOAT_EQ(task->basicTargetAmount, 10) << "the template part stays";
  }
}

TEST_F(TaskDatabaseTest, TaskStartsAtTheCounterItMeasures) {
  // Set before the tasks are made, because each task copies its counter into startAmount at
  // creation.
  live().GetModeActivity(GameMode::QuickPlay)->collectedFood = 120;
  activity().totalKill = 17;
  std::optional<TaskData> food = tasks.CreateTask();  // A: food in quick play
  std::optional<TaskData> kill = tasks.CreateTask();  // B: kills over all modes
  // The quick play record came from the set-up above; neither the food task nor the kill task
  // added one. The night task then has to create the second record, which starts at 0.
  ASSERT_EQ(activity().modeActivities.count(), 1);
  std::optional<TaskData> night = tasks.CreateTask();  // C: a mode never played
  EXPECT_FLOAT_EQ(food->startAmount, 120);
  EXPECT_FLOAT_EQ(kill->startAmount, 17);
  EXPECT_FLOAT_EQ(night->startAmount, 0);
  EXPECT_EQ(activity().modeActivities.count(), 2);
  EXPECT_EQ(activity().modeActivities[1]->gameMode, GameMode::Night);

  activity().taskSaveData.Add(*food);
  live().GetModeActivity(GameMode::QuickPlay)->collectedFood += 30;
  // Progress is the counter now minus the counter at the start: 150 - 120 = 30.
  EXPECT_EQ(tasks.GetCurrentPlayerActivity(food->taskMode, food->taskType) - food->startAmount, 30);
}

TEST_F(TaskDatabaseTest, CountersByModeAndType) {
  PlayerActivityDatabase& a = activity();
  a.totalCollectedFood = 500;
  a.totalKill = 40;
  a.totalPlay = 12;
  a.totalPlayTime = 9999;
  auto speed = live().GetModeActivity(GameMode::Speed);
  *speed = ModeActivity(GameMode::Speed);
  speed->kill = 4;
  speed->playTime = 300;
  speed->collectedFood = 70;
  speed->score = 260;
  a.taskSaveData.Add({"s", 1, 1, TaskTypes::Kill, TaskMode::Speed});

  struct Row {
    TaskMode mode;
    // An int rather than the enum, so that rows can pass type numbers such as 6 and 9, which must
    // be refused.
    int type;
    int expected;
    const char* error;  // null: no error line
  };
  // Type 2 reads different counters: the total uses totalPlay (12), while a single mode uses
  // playTime (300). The total has no score, so type 3 gives -1 there. A mode without a record
  // answers 0 rather than -1, but still logs an error.
  for (Row r : {Row{TaskMode::Total, 0, 500, nullptr}, Row{TaskMode::Total, 1, 40, nullptr},
                Row{TaskMode::Total, 2, 12, nullptr}, Row{TaskMode::Total, 3, -1, "task type=Score not Find!!"},
                Row{TaskMode::Total, 9, -1, "task type=9 not Find!!"}, Row{TaskMode::Speed, 0, 70, nullptr},
                Row{TaskMode::Speed, 1, 4, nullptr}, Row{TaskMode::Speed, 2, 300, nullptr},
                Row{TaskMode::Speed, 3, 260, nullptr}, Row{TaskMode::Speed, 6, -1, "task type=6 not Find!!"},
                Row{TaskMode::Night, 0, 0, "taskMode =NightNot Find"}}) {
    log().Clear();
    EXPECT_EQ(tasks.GetCurrentPlayerActivity(r.mode, static_cast<TaskTypes>(r.type)), r.expected)
        << EnumName(r.mode) << " " << r.type;
    if (r.error)
      EXPECT_TRUE(log().Contains(engine::LogLevel::Error, r.error)) << r.error;
    else
      EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(TaskDatabaseTest, TaskModesMapToGameModes) {
  // Modes 1 to 7 have the same number in both enums, so a cast gives the expected value.
  for (int mode = 1; mode <= 7; ++mode)
    EXPECT_EQ(tasks.ConverTaskModeToGameMode(static_cast<TaskMode>(mode)), static_cast<GameMode>(mode));
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  // Values on either side of that range log an error and fall back to quick play.
  for (int mode : {0, 8, -3}) {
    log().Clear();
    EXPECT_EQ(tasks.ConverTaskModeToGameMode(static_cast<TaskMode>(mode)), GameMode::QuickPlay);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "task mode=" + EnumName(static_cast<TaskMode>(mode)) + " not Find!!"));
  }
}

}  // namespace
