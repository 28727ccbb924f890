#pragma once
// Counts the heap allocations of the whole program, on every thread: each form of
// operator new and new[] (plain, nothrow, aligned) and the C allocation functions
// (malloc, calloc, realloc, aligned_alloc, posix_memalign and the older memalign
// and valloc), which libraries such as libssl and libcurl call directly, and the
// pieces of memory that scene objects and components take from their own blocks.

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
