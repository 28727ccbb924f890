/*
 * Turns a pointer position into a value from 0 to 1 and shows that value by anchoring the handle
 * inside its parent, the sliding area. Pressing records the grip and calls Follow, dragging calls
 * Follow again, and Follow goes through SetValue, so listeners hear of changes. Changes of value,
 * size, direction or handle end in UpdateVisuals, which does nothing without a handle.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Scrollbar::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

int Scrollbar::axis() const {
  return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
  return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

bool Scrollbar::Set(float value) {
  if (!std::isfinite(value)) {
    Log::Error("A scroll bar's value must be finite; it keeps its value");
    return false;
  }
  value = Mathf::Clamp01(value);
  bool changed = value != value_;
  value_ = value;
  // Runs even for an unchanged value, which puts back a handle that something else has moved.
  UpdateVisuals();
  return changed;
}

void Scrollbar::SetValue(float value) {
  if (Set(value)) onValueChanged.Raise(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) { Set(value); }

void Scrollbar::SetSize(float size) {
  if (!std::isfinite(size)) return;
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handle_.get();
  if (!handle) return;
  // The handle can travel only over what it does not cover. Value 0.5 and size 0.2 start it at 0.4
  // and end it at 0.6; a reversed bar at value 0 starts at 0.8, against the far end.
  float start = value_ * (1.0f - size_);
  if (reversed()) start = 1.0f - start - size_;
  Vector2 low(0.0f), high(1.0f);
  low[axis()] = start;
  high[axis()] = start + size_;
  handle->SetAnchors(low, high);
  // Without extra size or offset the handle fills exactly the span between its anchors, and
  // follows the area when that is resized.
  handle->SetSizeDelta(Vector2(0.0f));
  handle->SetAnchoredPosition(Vector2(0.0f));
}

void Scrollbar::Follow(Vector2 screen) {
  RectTransform* handle = handle_.get();
  RectTransform* area = handle ? handle->parentRect() : nullptr;
  // A full-size handle has no travel, and the division by 1 - size_ below would be by zero.
  if (!area || size_ >= 1.0f) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(screen, Canvas::EventCameraOf(transform()), local)) return;
  Rect r = area->rect();
  int a = axis();
  float length = r.size()[a];
  if (length <= 0.0f) return;
  float along = (local[a] - r.min()[a]) / length;  // 0..1 across the area
  float start = along - grip_ * size_;
  if (reversed()) start = 1.0f - start - size_;
  SetValue(start / (1.0f - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != 0 || !IsInteractable()) return;
  // A press beside the handle keeps this grip, so the handle's middle jumps to the pointer.
  grip_ = 0.5f;
  if (RectTransform* handle = handle_.get()) {
    Vector2 local;
    if (handle->ScreenPointToLocalPoint(data.position, Canvas::EventCameraOf(transform()), local)) {
      Rect r = handle->rect();
      int a = axis();
      if (r.Contains(local) && r.size()[a] > 0.0f) {
        grip_ = (local[a] - r.min()[a]) / r.size()[a];
        if (reversed()) grip_ = 1.0f - grip_;
      }
    }
  }
  Follow(data.position);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  Follow(data.position);
}

}  // namespace engine
