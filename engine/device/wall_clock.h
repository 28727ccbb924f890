#pragma once
// The wall clock in UTC, for rules that count real time whatever the game's time
// scale or pauses do (ad spacing), and calendar days in the device's time zone.
// Tests move it forward instead of waiting.

#include <chrono>

namespace engine::WallClock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint UtcNow();
// Seconds with fraction from `earlier` to `later`.
double SecondsBetween(TimePoint earlier, TimePoint later);
// The instant `days` calendar days after `from` at the same clock time in the
// device's time zone: across a daylight-saving change that is an hour more or less
// than days × 24 h. A clock time that the change skips moves on past the gap.
TimePoint AddLocalDays(TimePoint from, int days);

namespace testing {
// Adds `seconds` to every later reading; Reset goes back to the system clock.
void Advance(double seconds);
void Reset();
}  // namespace testing

}  // namespace engine::WallClock
