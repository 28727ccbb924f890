/*
 * Gives the local day of the month, unless a positive fixed day is set, which bypasses the clock
 * altogether.
 */
#include "menus/menu_clock.h"

#include <ctime>

namespace menus::MenuClock {
namespace {

int fixedDay = 0;

}  // namespace

int DayOfMonth() {
  if (fixedDay > 0) return fixedDay;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

namespace testing {

void SetDayOfMonth(int day) { fixedDay = day; }

}  // namespace testing
}  // namespace menus::MenuClock
