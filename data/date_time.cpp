/*
 * Builds date-times from tick counts and keeps each result between tick 0 and kMaxTicks.
 */
#include "data/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace data {
namespace {
// 719,162 days of 864,000,000,000 ticks, from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

// Compares before casting, since casting a value beyond the int64_t range is undefined.
int64_t ClampTicks(long double ticks) {
  if (!(ticks > 0)) return 0;  // also NaN
  if (ticks >= static_cast<long double>(DateTime::kMaxTicks)) return DateTime::kMaxTicks;
  return static_cast<int64_t>(ticks);
}
}  // namespace

DateTime DateTime::FromUtcTicks(int64_t ticks) {
  ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks);
  return DateTime((static_cast<uint64_t>(Utc) << 62) | static_cast<uint64_t>(ticks));
}

DateTime DateTime::UtcNow() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
  // A microsecond is ten ticks of 100 ns.
  return FromUtcTicks(kUnixEpochTicks + micros * 10);
}

DateTime DateTime::AddSeconds(double seconds) const {
  long double ticks = static_cast<long double>(this->ticks()) + static_cast<long double>(seconds) * kTicksPerSecond;
  // The kind bits come from raw_; the new ticks are clamped to fit below them.
  return DateTime((raw_ & ~kTicksMask) | static_cast<uint64_t>(ClampTicks(std::round(ticks))));
}

}  // namespace data
