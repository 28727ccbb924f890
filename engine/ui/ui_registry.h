#pragma once
// Internal: the enabled canvases, in the order they were enabled, and the count
// of the changes the layout pass reads that leave no transform stamp.

#include <cstdint>
#include <vector>

namespace engine {
class Canvas;
namespace detail {
std::vector<Canvas*>& Canvases();
// Bumped when a rectangle's anchors, pivot, anchored position or size changes, an
// element or a layout component is shown, hidden, enabled or disabled, or a
// text's measure may have changed (see UI::LayoutNow).
uint64_t& LayoutRevision();
inline void MarkLayoutChanged() { ++LayoutRevision(); }
}  // namespace detail
}  // namespace engine
