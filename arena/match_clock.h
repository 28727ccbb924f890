#pragma once
// The match clock's rules: which warning beeps, and the "minutes:seconds" text.

#include <array>

namespace arena {

// Four one-time warnings per match, each sounding at most once.
using WarningFlags = std::array<bool, 4>;

// The warning due now on a count-down clock (≤ 10, 3, 2 and 1 s left) or -1; only
// the first due warning is reported, so that at most one sounds per frame.
int DueCountDownWarning(float remainingSeconds, const WarningFlags& flags);
// The same for a count-up clock: one beep at each of the first four whole minutes.
int DueCountUpWarning(float elapsedSeconds, const WarningFlags& flags);

struct ClockReading {
  int minutes = 0;
  int seconds = 0;
  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};
// Whole minutes (rounded down) and the seconds within the minute (cut towards zero).
ClockReading ReadClock(float seconds);
// "2:5" for 2 minutes 5 seconds: plain decimals without leading zeros. `out` holds
// at least 24 characters.
void FormatClock(const ClockReading& reading, char* out, int size);

}  // namespace arena
