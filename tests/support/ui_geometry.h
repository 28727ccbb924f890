#pragma once
// Where UI elements land on the screen, for layout tests: the screen rectangle of an
// element and of the text a label last drew (in pixels from the bottom-left), and
// how two rectangles lie to each other.

#include <ostream>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"

namespace test {

engine::Rect ScreenRect(const engine::RectTransform& element);
// Empty until the label has been drawn.
engine::Rect DrawnTextRect(const engine::Text& label);

// The rectangles share more than a line.
bool Overlap(const engine::Rect& a, const engine::Rect& b);
// `inner` lies in `outer` with at least `margin` pixels to spare on each side.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin = 0.0f);

}  // namespace test

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
}
}  // namespace engine
