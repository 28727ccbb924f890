#pragma once
// The two ways of running frames: paced to the target frame rate in a window, or
// with a fixed step and no window (tests, simulations, benchmarks), as fast as
// possible or paced so that each step takes its length in real time.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class Window;

struct HeadlessRun {
  uint64_t frames = 1;
  double delta = 1.0 / 60.0;
  // Each frame starts `delta` after the previous one in real time (a frame that runs
  // late is not made up for by hurrying the next ones).
  bool realtime = false;
  // Called after each frame with its number (1-based); return false to stop early.
  std::function<bool(uint64_t)> afterFrame;
};

void RunHeadless(Engine& engine, const HeadlessRun& run);

struct DesktopRun {
  uint64_t frames = 0;  // 0: until the window closes or quit is requested
  std::function<bool(uint64_t)> afterFrame;
};

void RunDesktop(Engine& engine, Window& window, const DesktopRun& run);

}  // namespace engine
