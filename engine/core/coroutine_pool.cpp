/*
 * Rounds frame sizes up to 64-byte classes and keeps freed blocks in one linked list per class.
 * The size given on release picks the list, so it must match the size allocated.
 */
#include "engine/core/coroutine_pool.h"

#include <new>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  FreeNode* heads[kClasses] = {};
  ~Pool() {
    for (FreeNode*& head : heads) {
      while (head) {
        // The link lives inside the block, so it is read before the block is deleted.
        FreeNode* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

}  // namespace

void* AllocateCoroutineFrame(std::size_t size) {
#ifdef SNAKE_NO_FRAME_POOL
  return ::operator new(size);
#endif
  std::size_t cls = ClassOf(size);
  if (cls >= kClasses) return ::operator new(size);
  FreeNode*& head = ThePool().heads[cls];
  if (head) {
    FreeNode* node = head;
    head = node->next;
    return node;
  }
  // Allocates the whole class size, so another frame of the class fits later: 100 bytes is class
  // 2, a 128-byte block.
  return ::operator new(cls * kClassSize);
}

void FreeCoroutineFrame(void* frame, std::size_t size) noexcept {
#ifdef SNAKE_NO_FRAME_POOL
  ::operator delete(frame);
  return;
#endif
  std::size_t cls = ClassOf(size);
  if (cls >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeNode*>(frame);
  node->next = ThePool().heads[cls];
  ThePool().heads[cls] = node;
}

}  // namespace engine::detail
