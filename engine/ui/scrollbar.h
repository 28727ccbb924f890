#pragma once
// A scroll bar: a handle sliding in its parent's rectangle (the sliding area). Its
// value runs from 0 to 1 along its direction and its size (0..1) is the handle's
// share of the area. Dragging anywhere on the bar moves the handle.

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler {
 public:
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* handle);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection direction);

  float value() const { return value_; }
  // Clamped to 0..1 (a value that is not finite is refused); raises onValueChanged
  // when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  Event<float> onValueChanged;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  bool Set(float value);
  void UpdateVisuals();
  int axis() const;
  bool reversed() const;
  // The value under a screen point, keeping the grip on the handle.
  void Follow(Vector2 screen);

  Ref<RectTransform> handle_;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  float value_ = 0.0f;
  float size_ = 0.2f;
  float grip_ = 0.5f;  // where on the handle (0..1 along it) the pointer holds it
};

}  // namespace engine
