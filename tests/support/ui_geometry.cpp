#include "tests/support/ui_geometry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/world_matrix.h"
#include "engine/ui/canvas.h"

namespace test {
namespace {

engine::Rect ScreenRectOf(const engine::Transform& transform, const engine::Rect& local) {
  const engine::WorldMatrix m = engine::WorldMatrix::Of(transform);
  const engine::Camera* camera = engine::Canvas::EventCameraOf(transform);
  engine::Vector2 lo(1e30f), hi(-1e30f);
  for (engine::Vector2 corner : {local.min(), local.max(), engine::Vector2(local.x, local.max().y),
                                 engine::Vector2(local.max().x, local.y)}) {
    engine::Vector2 p = engine::RectTransform::WorldToScreenPoint(camera, m.Apply(engine::Vector3(corner, 0.0f)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

engine::Rect ScreenRect(const engine::RectTransform& element) {
  return ScreenRectOf(element.transform(), element.rect());
}

engine::Rect DrawnTextRect(const engine::Text& label) {
  return ScreenRectOf(label.transform(), label.drawnRect());
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kLine = 0.5f;
  return std::min(a.max().x, b.max().x) - std::max(a.x, b.x) > kLine &&
         std::min(a.max().y, b.max().y) - std::max(a.y, b.y) > kLine;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.max().x <= outer.max().x - margin &&
         inner.max().y <= outer.max().y - margin;
}

}  // namespace test
