#pragma once
// Internal: the enabled canvases, in the order they were enabled.

#include <vector>

namespace engine {
class Canvas;
namespace detail {
std::vector<Canvas*>& Canvases();
}  // namespace detail
}  // namespace engine
