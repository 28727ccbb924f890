/*
 * Turns statistics and play times into the text the menu shows.
 */
#include "menus/number_text.h"

#include <cstdio>

namespace menus {

std::string GroupedNumber(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 a comma goes in at i = 1 and i = 4, where 6 and 3 digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

std::string PlayTimeText(long long seconds) {
  char text[64];
  // 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and a remainder of 5.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

}  // namespace menus
