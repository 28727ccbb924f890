#pragma once
// The wall clock in UTC, for rules that count real time whatever the game's time
// scale or pauses do (ad spacing). Tests move it forward instead of waiting.

#include <chrono>

namespace engine::WallClock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint UtcNow();
// Seconds with fraction from `earlier` to `later`.
double SecondsBetween(TimePoint earlier, TimePoint later);

namespace testing {
// Adds `seconds` to every later reading; Reset goes back to the system clock.
void Advance(double seconds);
void Reset();
}  // namespace testing

}  // namespace engine::WallClock
