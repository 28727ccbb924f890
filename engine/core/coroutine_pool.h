#pragma once
// Recycles coroutine frames by size class, so that starting a routine or a task in a
// steady frame does not reach the heap once the pool is warm.

#include <cstddef>

namespace engine::detail {

void* AllocateCoroutineFrame(std::size_t size);
void FreeCoroutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
