#pragma once
// Moments in game time at which something ends, any number at once: each comes due
// by itself. The next to come is kept apart from the rest, so that asking whether
// one is due costs one comparison; adding or taking one costs a few steps of a heap,
// however many wait.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace arena {

class Moments {
 public:
  void Reserve(size_t count) { heap_.reserve(count); }
  void Add(double at) {
    heap_.push_back(at);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    next_ = heap_.front();
  }
  // Takes one moment that has come by `now`; false when none has.
  bool TakeDue(double now) {
    if (!(next_ <= now)) return false;
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    heap_.pop_back();
    next_ = heap_.empty() ? kNever : heap_.front();
    return true;
  }
  size_t size() const { return heap_.size(); }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  std::vector<double> heap_;  // the soonest on top
  double next_ = kNever;
};

}  // namespace arena
