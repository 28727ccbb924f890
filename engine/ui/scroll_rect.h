#pragma once
// A scroll view: a content rectangle that the pointer drags (or the wheel scrolls)
// inside a viewport, kept from leaving it, with optional scroll bars that follow
// the content and move it when they are dragged or set.
//
// The normalised position is 0..1 per axis: 0 shows the content's left (bottom)
// edge, 1 its right (top) edge. Content smaller than the viewport stays at the
// top-left.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {

class ScrollRect final : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IScrollHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // Defaults to the scroll view's own rectangle.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal = true;
  bool vertical = true;
  // Canvas units per wheel step.
  float scrollSensitivity = 40.0f;

  Scrollbar* horizontalScrollbar() const { return bars_[0].get(); }
  void SetHorizontalScrollbar(Scrollbar* bar) { SetScrollbar(0, bar); }
  Scrollbar* verticalScrollbar() const { return bars_[1].get(); }
  void SetVerticalScrollbar(Scrollbar* bar) { SetScrollbar(1, bar); }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

  Event<Vector2> onValueChanged;

  // Keeps the content inside and the bars in step (the layout pass calls it).
  void UpdateBounds();

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Bounds {
    Vector2 viewMin, viewMax, contentMin, contentMax;
  };
  bool Measure(Bounds& bounds) const;
  void SetScrollbar(int axis, Scrollbar* bar);
  void SetAxis(int axis, float value);
  // Moves the content by `delta` viewport units, within bounds.
  void MoveContent(Vector2 delta);
  void SyncBars(const Bounds& bounds);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> bars_[2];
  uint64_t barTokens_[2] = {0, 0};
  Vector2 lastNormalized_{-1.0f};
};

}  // namespace engine
