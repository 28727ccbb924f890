#include "engine/core/object_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif

constexpr std::size_t kLine = 64;
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;  // one huge page
constexpr std::size_t kLargestPiece = 4096;              // larger ones come from the heap
constexpr std::size_t kClasses = kLargestPiece / kLine;

struct FreePiece {
  FreePiece* next;
};

struct Pieces {
  std::atomic<std::uint64_t> handedOut{0};
  std::mutex mutex;  // objects are made on the main loop; the lock keeps any other thread safe too
  std::array<FreePiece*, kClasses> free{};
  char* cursor = nullptr;
  char* end = nullptr;
};

// Made before any code runs and never torn down, so that objects freed at exit
// still find it.
constinit Pieces g_pieces;
static_assert(std::is_trivially_destructible_v<Pieces>);

Pieces& State() { return g_pieces; }

std::size_t ClassOf(std::size_t bytes) { return (bytes + kLine - 1) / kLine - 1; }

// Whether a piece of this size and alignment comes from the blocks.
bool FromBlocks(std::size_t bytes, std::size_t alignment) {
  return kOwnBlocks && bytes > 0 && bytes <= kLargestPiece && alignment <= kLine;
}

// A fresh block aligned to its size, so that it can be one huge page; null when the
// system has no more.
char* NewBlock() {
  void* mapped = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kBlockBytes;
  if (tail < start + 2 * kBlockBytes) munmap(reinterpret_cast<void*>(tail), start + 2 * kBlockBytes - tail);
  auto* block = reinterpret_cast<char*>(aligned);
  madvise(block, kBlockBytes, MADV_HUGEPAGE);  // a hint: without it the block still works
  return block;
}

}  // namespace

void* AllocateObjectMemory(std::size_t bytes, std::size_t alignment) {
  if (!FromBlocks(bytes, alignment)) return ::operator new(bytes, std::align_val_t{std::max(alignment, kLine)});
  Pieces& s = State();
  s.handedOut.fetch_add(1, std::memory_order_relaxed);
  const std::size_t size = (ClassOf(bytes) + 1) * kLine;
  std::lock_guard lock(s.mutex);
  if (FreePiece*& head = s.free[ClassOf(bytes)]) {
    FreePiece* piece = head;
    head = piece->next;
    return piece;
  }
  if (static_cast<std::size_t>(s.end - s.cursor) < size) {
    char* block = NewBlock();
    if (!block) throw std::bad_alloc();
    s.cursor = block;
    s.end = block + kBlockBytes;
  }
  void* piece = s.cursor;
  s.cursor += size;
  return piece;
}

void FreeObjectMemory(void* memory, std::size_t bytes, std::size_t alignment) noexcept {
  if (!memory) return;
  if (!FromBlocks(bytes, alignment)) {
    ::operator delete(memory, std::align_val_t{std::max(alignment, kLine)});
    return;
  }
  Pieces& s = State();
  std::lock_guard lock(s.mutex);
  FreePiece*& head = s.free[ClassOf(bytes)];
  head = new (memory) FreePiece{head};
}

std::uint64_t ObjectMemoryHandedOut() { return State().handedOut.load(std::memory_order_relaxed); }

}  // namespace engine::detail
