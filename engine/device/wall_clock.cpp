/*
 * Reads the system clock plus an offset that is zero until a test advances it.
 */
#include "engine/device/wall_clock.h"

namespace engine::WallClock {
namespace {

std::chrono::system_clock::duration g_offset{};

}  // namespace

TimePoint UtcNow() { return std::chrono::system_clock::now() + g_offset; }

// Negative when `later` lies before `earlier`, as can happen after the system clock is set back.
double SecondsBetween(TimePoint earlier, TimePoint later) {
  return std::chrono::duration<double>(later - earlier).count();
}

namespace testing {
void Advance(double seconds) {
  // Calls add up: 30 and then 15.5 put readings 45.5 seconds ahead.
  g_offset += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}
void Reset() { g_offset = {}; }
}  // namespace testing

}  // namespace engine::WallClock
