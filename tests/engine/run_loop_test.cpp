// The headless run: the frame count, stopping early, and pacing in real time.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/platform/run_loop.h"

namespace {

TEST(RunLoopTest, AHeadlessRunStepsItsFramesAndStopsWhenAsked) {
  engine::Engine engine;
  uint64_t seen = 0;
  engine::RunHeadless(engine, {.frames = 50, .delta = 0.02, .afterFrame = [&](uint64_t frame) {
                                 seen = frame;
                                 return frame < 30;
                               }});
  EXPECT_EQ(seen, 30u);
  EXPECT_NEAR(engine.time().unscaledTime, 30 * 0.02, 1e-6);
}

TEST(RunLoopTest, ARealtimeRunTakesItsStepsInRealTime) {
  engine::Engine engine;
  auto start = std::chrono::steady_clock::now();
  engine::RunHeadless(engine, {.frames = 20, .delta = 0.02, .realtime = true, .afterFrame = {}});
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(elapsed, 19 * 0.02);
  EXPECT_NEAR(engine.time().unscaledTime, 20 * 0.02, 1e-6);  // the game still steps exactly --dt
}

}  // namespace
