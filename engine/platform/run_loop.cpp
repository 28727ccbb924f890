#include "engine/platform/run_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace engine {

void RunHeadless(Engine& engine, const HeadlessRun& run) {
  using Clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(run.delta));
  auto frameStart = Clock::now();
  for (uint64_t frame = 1; frame <= run.frames && !engine.quitRequested(); ++frame) {
    engine.RunFrame(run.delta);
    if (run.afterFrame && !run.afterFrame(frame)) break;
    if (!run.realtime) continue;
    // A late frame moves the schedule instead of hurrying the frames after it.
    frameStart = std::max(frameStart + step, Clock::now());
    std::this_thread::sleep_until(frameStart);
  }
}

void RunDesktop(Engine& engine, Window& window, const DesktopRun& run) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (uint64_t frame = 1; run.frames == 0 || frame <= run.frames; ++frame) {
    if (!window.PumpEvents() || engine.quitRequested()) break;
    auto now = Clock::now();
    double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (a dragged window, a breakpoint) counts as one long frame, not many.
    delta = std::min(delta, static_cast<double>(engine.time().maximumDeltaTime));
    engine.RunFrame(delta);
    window.Present();
    if (run.afterFrame && !run.afterFrame(frame)) break;
    int target = engine.time().targetFrameRate;
    if (target > 0) {
      // Counted from the start of the frame, so work already done shortens the wait: at 50 frames
      // a second, 5 ms of work leaves 15 ms. A deadline already past does not wait.
      auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(frameEnd);
    }
  }
}

}  // namespace engine
