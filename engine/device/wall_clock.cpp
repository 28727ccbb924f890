#include "engine/device/wall_clock.h"

#include <ctime>

namespace engine::WallClock {
namespace {

std::chrono::system_clock::duration g_offset{};

}  // namespace

TimePoint UtcNow() { return std::chrono::system_clock::now() + g_offset; }

// Negative when `later` lies before `earlier`, as can happen after the system clock is set back.
double SecondsBetween(TimePoint earlier, TimePoint later) {
  return std::chrono::duration<double>(later - earlier).count();
}

TimePoint AddLocalDays(TimePoint from, int days) {
  using std::chrono::system_clock;
  const auto whole = std::chrono::floor<std::chrono::seconds>(from);
  const std::time_t seconds = system_clock::to_time_t(whole);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return from + std::chrono::hours(24) * days;
  local.tm_mday += days;
  local.tm_isdst = -1;  // the new date's own offset
  const std::time_t later = std::mktime(&local);
  if (later == static_cast<std::time_t>(-1)) return from + std::chrono::hours(24) * days;
  return system_clock::from_time_t(later) + (from - whole);
}

namespace testing {
void Advance(double seconds) {
  // Calls add up: 30 and then 15.5 put readings 45.5 seconds ahead.
  g_offset += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}
void Reset() { g_offset = {}; }
}  // namespace testing

}  // namespace engine::WallClock
