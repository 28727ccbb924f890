#pragma once
// The device's local calendar day, which picks the menu's event mode; tests fix it.

namespace menus::MenuClock {

// 1 to 31.
int DayOfMonth();

namespace testing {
// 0 goes back to the device's clock.
void SetDayOfMonth(int day);
}  // namespace testing

}  // namespace menus::MenuClock
