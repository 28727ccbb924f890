#pragma once
// The memory of scene objects and their components. They are many, small, read
// every frame and made in bursts (a scene, a pool, a snake); from the general heap
// they would lie over thousands of 4 KB pages, and a frame that walks them would miss
// the address translation cache at almost every one. Here they come in creation
// order from 2 MB blocks that the kernel may back with huge pages, so that an object
// and the components added to it lie side by side and a whole crowd takes a few
// translations. Memory given back is kept for the next object of its size class.
//
// Blocks start on a cache line and every size is a whole number of lines, so every
// piece is aligned for the objects and components (alignas(64)). Under
// AddressSanitizer every piece comes from the ordinary heap, where it is watched.

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine::detail {

void* AllocateObjectMemory(std::size_t bytes, std::size_t alignment);
// `bytes` and `alignment` as asked for when it was allocated.
void FreeObjectMemory(void* memory, std::size_t bytes, std::size_t alignment) noexcept;
// How many pieces the blocks have handed out so far, new or reused: what a count of
// the program's allocations adds to those of the heap.
std::uint64_t ObjectMemoryHandedOut();

}  // namespace engine::detail

// The class-specific allocation functions of a type whose instances live here.
#define ENGINE_OBJECT_MEMORY                                                                                    \
  static void* operator new(std::size_t bytes) {                                                              \
    return ::engine::detail::AllocateObjectMemory(bytes, alignof(std::max_align_t));                          \
  }                                                                                                           \
  static void* operator new(std::size_t bytes, std::align_val_t alignment) {                                  \
    return ::engine::detail::AllocateObjectMemory(bytes, static_cast<std::size_t>(alignment));                \
  }                                                                                                           \
  static void operator delete(void* memory, std::size_t bytes) noexcept {                                     \
    ::engine::detail::FreeObjectMemory(memory, bytes, alignof(std::max_align_t));                             \
  }                                                                                                           \
  static void operator delete(void* memory, std::size_t bytes, std::align_val_t alignment) noexcept {         \
    ::engine::detail::FreeObjectMemory(memory, bytes, static_cast<std::size_t>(alignment));                   \
  }
