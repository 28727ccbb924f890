#pragma once
// The allocation counter's check of itself: every form of allocation a frame can
// make, each counted exactly once, and the creation of a scene object with a
// component counted at all (objects and components are over-aligned, so they take
// the aligned operator new).

#include <string>

namespace bench {

// False with `failure` naming what went uncounted.
bool AllocationCounterWorks(std::string& failure);

}  // namespace bench
