#include "engine/ui/scroll_rect.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/game_object.h"
#include "engine/render/world_matrix.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_registry.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

// Fills b with both rectangles in viewport space. Each content corner goes through world space, so
// rotated content is measured by its enclosing box. False, with b not to be used, when a rectangle
// is missing or the viewport is scaled to nothing.
bool ScrollRect::Measure(Bounds& b) const {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  if (!view || !content) return false;
  WorldMatrix viewMatrix = WorldMatrix::Of(view->transform());
  if (std::abs(glm::determinant(viewMatrix.linear)) < 1e-12f) return false;
  glm::mat3 toView = glm::inverse(viewMatrix.linear);
  WorldMatrix contentMatrix = WorldMatrix::Of(content->transform());
  Rect c = content->rect();
  b.contentMin = Vector2(1e30f), b.contentMax = Vector2(-1e30f);
  for (Vector2 corner : {c.min(), c.max(), Vector2(c.x, c.max().y), Vector2(c.max().x, c.y)}) {
    Vector2 p(toView * (contentMatrix.Apply(Vector3(corner, 0.0f)) - viewMatrix.translation));
    b.contentMin = glm::min(b.contentMin, p);
    b.contentMax = glm::max(b.contentMax, p);
  }
  Rect v = view->rect();
  b.viewMin = v.min();
  b.viewMax = v.max();
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!Measure(b)) return Vector2(0.0f);
  // The values for an axis with nothing hidden: left and top, where UpdateBounds puts smaller
  // content.
  Vector2 result(0.0f, 1.0f);
  for (int a = 0; a < 2; ++a) {
    float hidden = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
    // With a view of 0..100 and content of -50..250, 200 units are hidden and 50 lie before the
    // view's low edge, giving 0.25.
    if (hidden > 1e-4f) result[a] = Mathf::Clamp01((b.viewMin[a] - b.contentMin[a]) / hidden);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}

void ScrollRect::SetAxis(int axis, float value) {
  Bounds b;
  if (!Measure(b) || !std::isfinite(value)) return;
  float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
  if (hidden <= 0.0f) return;
  // The inverse of normalizedPosition: 0.25 with 200 hidden units puts the content's low edge 50
  // below the view's.
  float wantedMin = b.viewMin[axis] - Mathf::Clamp01(value) * hidden;
  Vector2 delta(0.0f);
  delta[axis] = wantedMin - b.contentMin[axis];
  MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* content = content_.get();
  RectTransform* view = viewport();
  if (!content || !view) return;
  // Viewport units into the content's parent space.
  WorldMatrix viewMatrix = WorldMatrix::Of(view->transform());
  Transform* parent = content->transform().parent();
  WorldMatrix parentMatrix = parent ? WorldMatrix::Of(*parent) : WorldMatrix{};
  if (std::abs(glm::determinant(parentMatrix.linear)) < 1e-12f) return;
  // The delta is a direction, so only the linear parts apply, without translations: viewport to
  // world, then world to the content's parent, the space in which anchored positions count.
  Vector2 local(glm::inverse(parentMatrix.linear) * (viewMatrix.linear * Vector3(delta, 0.0f)));
  content->SetAnchoredPosition(content->anchoredPosition() + local);
  UpdateBounds();
}

void ScrollRect::OnEnable() { detail::MarkLayoutChanged(); }
void ScrollRect::OnDisable() { detail::MarkLayoutChanged(); }

// Finds the smallest shift per axis that leaves no gap between the content and the view's edges.
// Content of 20..320 in a view of 0..100 moves by -20.
void ScrollRect::UpdateBounds() {
  Bounds b;
  if (!Measure(b)) return;
  Vector2 correction(0.0f);
  for (int a = 0; a < 2; ++a) {
    float contentSize = b.contentMax[a] - b.contentMin[a];
    float viewSize = b.viewMax[a] - b.viewMin[a];
    if (contentSize <= viewSize) {
      // Smaller content sits at the left or the top.
      correction[a] = a == 0 ? b.viewMin[a] - b.contentMin[a] : b.viewMax[a] - b.contentMax[a];
    } else if (b.contentMin[a] > b.viewMin[a]) {
      correction[a] = b.viewMin[a] - b.contentMin[a];
    } else if (b.contentMax[a] < b.viewMax[a]) {
      correction[a] = b.viewMax[a] - b.contentMax[a];
    }
  }
  // MoveContent calls back into this method, so the tolerance ends the recursion once only
  // rounding error is left.
  if (std::abs(correction.x) > 1e-3f || std::abs(correction.y) > 1e-3f) {
    MoveContent(correction);
    return;  // MoveContent measured again and synced the bars
  }
  SyncBars(b);
}

void ScrollRect::SyncBars(const Bounds& b) {
  Vector2 normalized = normalizedPosition();
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars_[a].get();
    if (!bar) continue;
    float contentSize = b.contentMax[a] - b.contentMin[a];
    float viewSize = b.viewMax[a] - b.viewMin[a];
    // The handle's share is the visible part: a view of 100 over content of 400 gives 0.25. Empty
    // content gives a full bar.
    bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(viewSize / contentSize) : 1.0f);
    // A notifying call would run the listener from SetScrollbar, which moves the content and leads
    // back here.
    bar->SetValueWithoutNotify(normalized[a]);
  }
  if (normalized != lastNormalized_) {
    // The initial -1 lies outside 0..1 and marks that nothing was recorded yet. The first sync
    // stores the position without raising the event.
    bool first = lastNormalized_.x < 0.0f;
    lastNormalized_ = normalized;
    if (!first) onValueChanged.Raise(normalized);
  }
}

void ScrollRect::SetScrollbar(int axis, Scrollbar* bar) {
  // The old bar must lose its listener first, or it would go on moving this content.
  if (Scrollbar* old = bars_[axis].get()) old->onValueChanged.Remove(barTokens_[axis]);
  bars_[axis] = bar;
  barTokens_[axis] = 0;
  if (bar) barTokens_[axis] = bar->onValueChanged.Add([this, axis](float value) { SetAxis(axis, value); }, this);
}

// The bars' listeners capture this, so a bar that outlives the view must not keep them.
void ScrollRect::OnDestroy() {
  for (int a = 0; a < 2; ++a)
    if (Scrollbar* bar = bars_[a].get()) bar->onValueChanged.Remove(barTokens_[a]);
}

void ScrollRect::OnPointerDown(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (data.button != 0) return;
  RectTransform* view = viewport();
  if (!view) return;
  const Camera* camera = Canvas::EventCameraOf(transform());
  Vector2 now, before;
  if (!view->ScreenPointToLocalPoint(data.position, camera, now) ||
      !view->ScreenPointToLocalPoint(data.position - data.delta, camera, before))
    return;
  // Both points are converted before subtracting, so the content follows the pointer at whatever
  // scale the canvas or camera has.
  Vector2 delta = now - before;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  MoveContent(delta);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  // How far the view travels: right and up are positive, as the wheel reports them.
  Vector2 travel = data.scrollDelta * scrollSensitivity;
  // A plain wheel in a view that only scrolls sideways moves it on (down: right).
  if (!vertical && horizontal && travel.x == 0.0f) travel = Vector2(-travel.y, 0.0f);
  if (!horizontal) travel.x = 0.0f;
  if (!vertical) travel.y = 0.0f;
  // The content moves the other way, under a view that stays.
  MoveContent(-travel);
}

}  // namespace engine
