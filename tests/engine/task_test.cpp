// Async tasks awaited on the main loop.

#include <stdexcept>

#include "tests/support/engine_fixture.h"

namespace {

// Runs coroutine tasks on the engine's main loop and checks where their results and exceptions end
// up. Small helper coroutines wait with Delay and then return or throw; the tests start them,
// advance time with RunFor or Step, and look at the task or the log. An exception goes to whoever
// awaits the task or asks for its result, and to the log when the task was let go. Scene loads are
// awaited in the same way.
class TaskTest : public test::EngineTest {};

engine::Task<int> ValueLater(double seconds, int value) {
  co_await engine::Delay(seconds);
  co_return value;
}

engine::Task<int> FailLater() {
  co_await engine::Delay(0.1);
  throw std::runtime_error("backend fell over");
}

engine::Task<> Caller(int& result, std::string& caught) {
  // The language does not fix which operand of + comes first, but the sum is 5 + 2 = 7 either way.
  // Both references must outlive the task.
  result = co_await ValueLater(0.2, 5) + co_await ValueLater(0.1, 2);
  try {
    // The exception comes out of the co_await, long after FailLater was called, so an ordinary try
    // block around it is enough.
    co_await FailLater();
  } catch (const std::exception& e) {
    caught = e.what();
  }
}

TEST_F(TaskTest, AwaiterGetsTheValueAndTheException) {
  int result = 0;
  std::string caught;
  engine::Task<> task = Caller(result, caught);
  EXPECT_FALSE(task.IsDone());
  RunFor(1.0);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(result, 7);
  EXPECT_EQ(caught, "backend fell over");
  // A failure that an awaiter has caught is not logged as well.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TaskTest, FireAndForgetExceptionIsLogged) {
  // Two ways to let a task go: calling Forget, and destroying the task object while it still
  // waits. Both must run on to the throw, and each must log one error.
  FailLater().Forget();
  { auto dropped = FailLater(); }
  RunFor(0.5);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "backend fell over"));
}

TEST_F(TaskTest, FinishedTaskKeepsItsResultForLater) {
  engine::Task<int> task = ValueLater(0.1, 9);
  // Nobody awaits the task while it finishes, so the value has to be kept in it until GetResult is
  // called. A failure is kept the same way and thrown from GetResult.
  RunFor(0.5);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.GetResult(), 9);
  engine::Task<int> failed = FailLater();
  RunFor(0.5);
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_THROW(failed.GetResult(), std::runtime_error);
}

engine::Task<> LoadThenNote(engine::SceneManager& scenes, std::string& loaded) {
  co_await scenes.LoadSceneAsync("B");
  loaded = scenes.activeScene().name;
}

TEST_F(TaskTest, AsyncSceneLoadCompletesAfterTheLoad) {
  engine().scenes().Register("A", 0, [] {});
  engine().scenes().Register("B", 1, [] {});
  engine().Boot();
  std::string loaded;
  struct Host : engine::Component {
    engine::Task<> pending;
  };
  auto& host = engine::CreateGameObject("host").AddComponent<Host>();
  // Loading B would otherwise destroy the host together with the task it holds, and the starter as
  // well.
  engine::DontDestroyOnLoad(host.gameObject());
  struct Starter : engine::Component {
    std::function<void()> go;
    void Update() override {
      // Empties go before calling it, so that later updates do not start a second load.
      if (go) std::exchange(go, {})();
    }
  };
  auto& starter = engine::CreateGameObject("starter").AddComponent<Starter>();
  engine::DontDestroyOnLoad(starter.gameObject());
  // The load is asked for from Update, inside a frame, and both the load and the note after it
  // must be finished when that one Step returns.
  starter.go = [&] { host.pending = LoadThenNote(engine().scenes(), loaded); };
  Step();
  EXPECT_EQ(loaded, "B");
  EXPECT_TRUE(host.pending.IsDone());
}

TEST_F(TaskTest, UnknownSceneFailsTheAwaiter) {
  engine().scenes().Register("A", 0, [] {});
  engine().Boot();
  engine::Task<> t = engine().scenes().LoadSceneAsync("Nowhere");
  // The task has already failed when it is returned; no frame has to run first.
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.GetResult(), std::runtime_error);
}

// Sets its flag when the coroutine frame that holds it is destroyed.
struct EndMark {
  bool* ended;
  ~EndMark() { *ended = true; }
};

engine::Task<> WaitsForever(bool& ended) {
  EndMark mark{&ended};
  while (true) co_await engine::Delay(1.0);
}

engine::Task<int> AwaitsAValueLater(bool& ended, bool& resumed) {
  EndMark mark{&ended};
  int value = co_await ValueLater(100.0, 1);
  resumed = true;
  co_return value;
}

TEST_F(TaskTest, ShutdownEndsTasksThatAreStillWaiting) {
  bool foreverEnded = false, awaitingEnded = false, awaitingResumed = false;
  WaitsForever(foreverEnded).Forget();
  { engine::Task<int> dropped = AwaitsAValueLater(awaitingEnded, awaitingResumed); }
  Step();
  EXPECT_FALSE(foreverEnded);
  EXPECT_FALSE(awaitingEnded);  // a dropped task goes on waiting
  RestartEngine();
  EXPECT_TRUE(foreverEnded);
  EXPECT_TRUE(awaitingEnded);
  EXPECT_FALSE(awaitingResumed);
}

}  // namespace
