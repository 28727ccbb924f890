#pragma once
// How the menu writes numbers: statistics with digit groups and saved play times.

#include <string>

namespace menus {

// "1,234,567": digit groups separated by commas, no decimals.
std::string GroupedNumber(long long value);
// Whole seconds as hours, minutes and seconds, at least two digits each
// ("01:02:05"; hours above 99 take more digits).
std::string PlayTimeText(long long seconds);

}  // namespace menus
