#pragma once
// Counts calls of the global operator new in the whole program.

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

// Allocations made between construction and count().
class AllocationWatch {
 public:
  AllocationWatch() : start_(AllocationCount()) {}
  uint64_t count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
