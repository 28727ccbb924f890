#pragma once
// The root of a UI: its object's rectangle covers the screen (or, in world space,
// whatever the scene gives it) and everything below it is drawn after the world.
//
// - Screen-space overlay: units are reference pixels; drawn on top of everything.
// - Screen-space camera: the same layout, placed in front of `worldCamera` (plane
//   distance away) and converted through it; without a camera it acts as overlay.
// - World space: the canvas sits in the world like a sprite and is seen through
//   the main camera (name labels over the snakes).
//
// In screen space the scale factor comes from the scale mode: a constant factor,
// or the screen compared with the reference resolution, matching the width (0),
// the height (1) or a blend of both on a logarithmic scale.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  // Among canvases of one render mode, higher orders are drawn later (on top).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  // A resolution that is not above 0 in both axes is refused with a log line.
  void SetReferenceResolution(Vector2 resolution);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }
  // Reference units to screen pixels (in world space: the text detail factor).
  float scaleFactor() const;
  // Used in constant-pixel-size mode and in world space.
  void SetScaleFactor(float factor);

  // The camera that converts this canvas to the screen, or null for overlay.
  const Camera* eventCamera() const;
  // The camera that converts an element's canvas to the screen (null: overlay or no canvas).
  static const Camera* EventCameraOf(const Transform& element);
  // The outermost canvas above (or this one).
  Canvas* rootCanvas();
  bool isRootCanvas() const;

  // Places the root rectangle for the current screen (the layout pass calls it).
  void Drive();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
};

}  // namespace engine
