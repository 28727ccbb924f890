// Delayed calls, repeating calls and routines, in scaled and real time.

#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;

// Checks when delayed calls, repeating calls and coroutines run, by stepping the engine clock by
// hand. A bare component owns the work; Step and RunFor advance frames, and the routines and
// callbacks leave marks in vectors, counters or times that the test compares. Waits follow scaled
// time unless the real-time form is used. The marks are taken by reference, so they must outlive
// the work that writes them.
struct Host : Component {};

class SchedulerTest : public test::EngineTest {
 protected:
  // Initialised after the EngineTest base has been constructed, so the object is created in an
  // engine that already exists.
  Host& host = engine::CreateGameObject("host").AddComponent<Host>();
};

engine::Routine WaitThenMark(double seconds, bool realTime, double& doneAt) {
  if (realTime) co_await engine::WaitForSecondsRealtime(seconds);
  else co_await engine::WaitForSeconds(seconds);
  // Taken in unscaled time for both kinds of wait, so that the two results can be compared on one
  // clock.
  doneAt = engine::Time::unscaledTime();
}

TEST_F(SchedulerTest, ScaledWaitStretchesWithTheTimeScale) {
  struct Case {
    bool realTime;
    float timeScale;
    double wait;
    double step;
    double expectedRealSeconds;
    double tolerance;
  };
  const Case cases[] = {
      // A step that lands exactly on the due time ends the wait in that frame (first,
      // while the clock still adds up exactly).
      {false, 1.0f, 0.5, 0.25, 0.5, 0.0},
      {false, 0.1f, 2.0, 0.05, 20.0, 0.051},
      {true, 0.1f, 2.0, 0.05, 2.0, 0.051},
  };
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(c.timeScale);
    double start = engine::Time::unscaledTime();
    double doneAt = -1;
    host.StartCoroutine(WaitThenMark(c.wait, c.realTime, doneAt));
    RunFor(c.expectedRealSeconds + 1.0, c.step);
    EXPECT_NEAR(doneAt - start, c.expectedRealSeconds, c.tolerance)
        << "real time: " << c.realTime << ", a wait of " << c.wait << " s in steps of " << c.step << " s";
  }
}

engine::Routine CountSteps(std::vector<int>& log) {
  log.push_back(1);
  co_await engine::NextFrame();
  log.push_back(2);
  co_await engine::WaitForEndOfFrame();
  log.push_back(3);
}

TEST_F(SchedulerTest, StartedRoutineRunsToItsFirstWaitAtOnce) {
  std::vector<int> log;
  host.StartCoroutine(CountSteps(log));
  EXPECT_EQ(log, std::vector<int>{1});
  Step();
  // A single step resumes the routine twice: first for the new frame, then at the end of that same
  // frame.
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  // A finished routine must leave the scheduler by itself.
  EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

engine::Routine Inner(std::vector<int>& log) {
  log.push_back(2);
  co_await engine::WaitForSeconds(0.5);
  log.push_back(3);
}

engine::Routine Outer(std::vector<int>& log) {
  log.push_back(1);
  // Inner starts at once, which is why 2 is logged before any frame has run. Outer goes on when
  // Inner has ended, 0.5 seconds later: not yet after 0.4, but by 0.6.
  co_await Inner(log);
  log.push_back(4);
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  std::vector<int> log;
  host.StartCoroutine(Outer(log));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  RunFor(0.4);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  RunFor(0.2);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SchedulerTest, RoutinesAndCallsGoOnWhileHiddenAndStopWhenAsked) {
  std::vector<int> log;
  int calls = 0;
  engine::RoutineHandle h = host.StartCoroutine(Outer(log));
  host.Invoke("Tick", 0.1f, [&] { ++calls; });
  // Deactivating the object stops neither the routine nor the pending call.
  host.gameObject().SetActive(false);
  RunFor(1.0);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(calls, 1);
  log.clear();
  h = host.StartCoroutine(Outer(log));
  // The handle is that of Outer, yet Inner stops too: 3 is missing from the log. The 1 and 2 were
  // written by StartCoroutine itself, before the stop.
  host.StopCoroutine(h);
  RunFor(1.0);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, RepeatingCallFiresOnceInALongFrameAndKeepsItsCadence) {
  std::vector<uint64_t> frames;
  // Due times are 0, 0.1, 0.2 and so on. Frame 1 makes the call due at 0, frame 2 the one due at
  // 0.1, and the three short frames after it those due at 0.2, 0.3 and 0.4, all of them already
  // late by then.
  host.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { frames.push_back(engine::Time::frameCount()); });
  Step(1, 0.01);  // due at once
  Step(1, 1.0);   // ten periods late: still one call
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
  // Next due = previous due + period: it catches up one call per frame.
  Step(3, 0.01);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(SchedulerTest, CallsAreCancelledAndQueriedByName) {
  int a = 0, b = 0;
  host.InvokeRepeating("A", 0.1f, 0.1f, [&] { ++a; });
  host.Invoke("B", 0.5f, [&] { ++b; });
  EXPECT_TRUE(host.IsInvoking("A"));
  EXPECT_TRUE(host.IsInvoking("B"));
  EXPECT_FALSE(host.IsInvoking("C"));
  // A is due at 0.1, 0.2 and 0.3 before it is cancelled, hence 3 calls; B at 0.5 is not affected
  // by the cancelling.
  RunFor(0.35);
  host.CancelInvoke("A");
  EXPECT_FALSE(host.IsInvoking("A"));
  RunFor(1.0);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(host.IsInvoking("B"));  // a one-shot call is over once made
}

TEST_F(SchedulerTest, ACallCanScheduleItselfAgain) {
  int calls = 0;
  // The function refers to itself by reference, so the variable must live until the last call. It
  // books its own name again while it is being called, and stops at the third call.
  std::function<void()> again = [&] {
    if (++calls < 3) host.Invoke("Again", 0.1f, again);
  };
  host.Invoke("Again", 0.1f, again);
  RunFor(1.0);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, TimeScaleRefusesBadValues) {
  for (float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    // Sets a known good value before each bad one, so an unchanged 0.5 shows the refusal. Each
    // refusal logs one error, three in all.
    engine::Time::SetTimeScale(0.5f);
    engine::Time::SetTimeScale(bad);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 3);
}

TEST_F(SchedulerTest, TimeSinceLevelLoadRestartsAtALoad) {
  engine().scenes().Register("A", 0, [] {});
  engine().Boot();
  RunFor(1.0);
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1.0, 1e-6);
  engine().scenes().LoadScene("A");  // outside a frame: loads at once
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.0, 1e-6);
  Step();
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1.0 / 60.0, 1e-6);
  // The total time goes on across the load; just the time since the load starts again.
  EXPECT_GT(engine::Time::time(), 1.0);
}

}  // namespace
