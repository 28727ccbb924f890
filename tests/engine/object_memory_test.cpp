// The memory that scene objects and components come from: every piece aligned for
// them, apart from every other one in use, and taken again once given back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/object_memory.h"

namespace {

using engine::detail::AllocateObjectMemory;
using engine::detail::FreeObjectMemory;

struct Piece {
  void* memory;
  size_t bytes;
  size_t alignment;
};

TEST(ObjectMemoryTest, PiecesAreAlignedApartAndReusedBySize) {
  // Sizes within a line, over several, at the largest a block serves and beyond it;
  // alignments up to the line's and one above it.
  const std::vector<std::pair<size_t, size_t>> asks = {{1, 16},   {64, 64},   {65, 64},  {200, 64},
                                                       {256, 64}, {4096, 64}, {4097, 64}, {100, 256}};
  std::vector<Piece> pieces;
  for (int round = 0; round < 50; ++round)
    for (auto [bytes, alignment] : asks) {
      void* memory = AllocateObjectMemory(bytes, alignment);
      ASSERT_NE(memory, nullptr);
      const auto address = reinterpret_cast<uintptr_t>(memory);
      EXPECT_EQ(address % std::max<size_t>(alignment, 64), 0u) << bytes << " bytes";
      std::memset(memory, round, bytes);  // the whole piece is the caller's
      pieces.push_back({memory, bytes, alignment});
    }
  // No two pieces in use overlap: each one still holds what was written into it.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(pieces[i].memory);
    const auto round = static_cast<unsigned char>(i / asks.size());
    for (size_t b = 0; b < pieces[i].bytes; ++b) ASSERT_EQ(bytes[b], round) << "piece " << i;
  }
  // A piece given back is the next one of its size (the heap, which AddressSanitizer
  // watches, makes no such promise).
  Piece& last = pieces[pieces.size() - asks.size() + 4];
  ASSERT_EQ(last.bytes, 256u);
  FreeObjectMemory(last.memory, last.bytes, last.alignment);
  void* again = AllocateObjectMemory(250, 64);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(again, last.memory);
#endif
  last = {again, 250, 64};
  for (const Piece& p : pieces) FreeObjectMemory(p.memory, p.bytes, p.alignment);
  FreeObjectMemory(nullptr, 64, 64);  // nothing to give back
}

}  // namespace
