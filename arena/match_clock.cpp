/*
 * Stateless clock rules: the warning functions read the flags but never set them, so the caller
 * must mark a warning once it has sounded, or it stays due.
 */
#include "arena/match_clock.h"

#include <cmath>
#include <cstdio>

namespace arena {

int DueCountDownWarning(float remainingSeconds, const WarningFlags& flags) {
  static constexpr float kAt[4] = {10.0f, 3.0f, 2.0f, 1.0f};
  // At 2.5 s with just the first flag set, index 1 is due; once that is marked too, the answer is
  // -1.
  for (int i = 0; i < 4; ++i)
    if (remainingSeconds <= kAt[i] && !flags[static_cast<size_t>(i)]) return i;
  return -1;
}

int DueCountUpWarning(float elapsedSeconds, const WarningFlags& flags) {
  static constexpr float kAt[4] = {60.0f, 120.0f, 180.0f, 240.0f};
  for (int i = 0; i < 4; ++i)
    if (elapsedSeconds >= kAt[i] && !flags[static_cast<size_t>(i)]) return i;
  return -1;
}

ClockReading ReadClock(float seconds) {
  // 125.7 s reads as 2 minutes and 5 seconds.
  return {static_cast<int>(std::floor(seconds / 60.0f)), static_cast<int>(std::fmod(seconds, 60.0f))};
}

void FormatClock(const ClockReading& reading, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size), "%d:%d", reading.minutes, reading.seconds);
}

}  // namespace arena
