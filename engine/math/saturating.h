#pragma once
// Arithmetic on 32-bit counters whose values may come from a file or the backend
// (a save file can hold any value): the result stops at the ends of the range
// instead of overflowing, which would be undefined.

#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t SaturateToInt32(int64_t value) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kLowest ? kLowest : value > kHighest ? kHighest : value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} + b); }
constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} - b); }
// Both factors fit in 32 bits, so their product fits in 64.
constexpr int32_t SaturatingMultiply(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} * b); }

// counter += amount, saturating; the new value.
inline int32_t AddTo(int32_t& counter, int32_t amount) { return counter = SaturatingAdd(counter, amount); }

}  // namespace engine
