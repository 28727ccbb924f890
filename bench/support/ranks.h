#pragma once
// A benchmark's frames by rank: the median, which a frame that the machine
// interrupted moves no more than any other frame, and the tail.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The value `fraction` of the way up `sorted` (0.5: the median, 0.99: the 99th
// percentile); 0 for none.
inline double AtRank(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const size_t at = static_cast<size_t>(fraction * static_cast<double>(sorted.size()));
  return sorted[std::min(sorted.size() - 1, at)];
}

}  // namespace bench
