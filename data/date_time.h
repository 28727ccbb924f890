#pragma once
// A saved date-time: 100-ns ticks since 0001-01-01 in the low 62 bits and the kind
// in the top two (0 unspecified, 1 UTC, 2 local). It is kept exactly as held, so
// that a file read and written again gives the same bytes.

#include <compare>
#include <cstdint>

namespace data {

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  enum Kind : int { Unspecified = 0, Utc = 1, Local = 2 };

  constexpr DateTime() = default;  // 0001-01-01, kind unspecified
  static constexpr DateTime FromRaw(uint64_t raw) { return DateTime(raw); }
  // Ticks are clamped to the representable range.
  static DateTime FromUtcTicks(int64_t ticks);
  static DateTime UtcNow();

  constexpr uint64_t raw() const { return raw_; }
  constexpr int64_t ticks() const { return static_cast<int64_t>(raw_ & kTicksMask); }
  constexpr int kind() const { return static_cast<int>(raw_ >> 62); }
  // Within the calendar's range (the save-file reader refuses other values).
  constexpr bool IsValid() const { return ticks() <= kMaxTicks; }

  // The same kind, `seconds` later (clamped to the representable range).
  DateTime AddSeconds(double seconds) const;

  friend constexpr bool operator==(DateTime, DateTime) = default;

 private:
  static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
  constexpr explicit DateTime(uint64_t raw) : raw_(raw) {}
  uint64_t raw_ = 0;
};

}  // namespace data
