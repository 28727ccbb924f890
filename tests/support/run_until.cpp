/*
 * Polls a condition between engine frames against a deadline on the steady clock, which changes to
 * the system time do not move.
 */
#include "tests/support/run_until.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace test {

bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, double realSeconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is tested before the deadline, so one that already holds succeeds without a
  // frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine.RunFrame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test
