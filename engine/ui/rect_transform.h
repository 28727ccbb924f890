#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (the corners
// of the parent's rectangle that the element is attached to, 0..1 of its size), a
// pivot (0..1 of the element's own size), the anchored position (the pivot's
// offset from the anchor reference point) and the size delta (what is added to the
// anchors' span). Local scale and z rotation are those of the object's transform.
//
// The rectangle writes its position into the object's transform, so world
// positions, children and tweens on the transform all work; a position set on the
// transform directly is read back as a new anchored position. The transform is
// written only when the position differs, so an element at rest leaves its
// change stamp alone.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Camera;

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // x, y: the bottom-left corner

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  // Both anchors at once (a stretch or a point).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 delta);

  // The element's size: the anchors' span of the parent plus the size delta.
  Vector2 size() const;
  // Sets the size by changing the size delta, keeping the anchors.
  void SetSize(Vector2 size);
  // The rectangle in the element's own space, around its pivot.
  Rect rect() const;

  // The parent's rectangle, or none for a root or a child of a non-UI object.
  RectTransform* parentRect() const;

  // Converts a screen point (pixels from the bottom-left) into a point of this
  // rectangle's space, through `camera` (null: screen space is world space, the
  // overlay canvas). False when the element is flattened to nothing.
  bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const;
  // The screen point of a world position (through `camera`, or as is when null).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

  // Recomputes the transform's position from the parent's current rectangle
  // (the layout pass calls it top-down whenever the UI changed).
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 AnchorReference() const;
  void Pull() const;
  void Push();

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f};
  mutable Vector2 anchoredPosition_{0.0f};
  mutable Vector2 written_{0.0f};
  mutable bool hasWritten_ = false;
};

}  // namespace engine
