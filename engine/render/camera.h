#pragma once
// An orthographic camera looking along +z at the xy plane. Its orthographic size is
// half the visible height in world units; the visible width follows the screen's
// aspect. The camera's rotation is not applied: the game's cameras only move.
//
// Screen points are pixels from the bottom-left corner with y upwards, the same as
// the pointer positions of engine/input.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/color.h"

namespace engine {

struct WorldRect {
  Vector2 min{0.0f}, max{0.0f};
  bool Overlaps(const WorldRect& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }
};

class Camera : public Component {
 public:
  // The enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  // A size that is not finite or not above 0 is refused with a log line.
  void SetOrthographicSize(float size);
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  // Among several cameras the main one draws the world; depth only orders the fallback.
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  float aspect() const;
  // World units per screen pixel.
  float unitsPerPixel() const;
  // What the camera sees, in world units.
  WorldRect viewRect() const;

  // z of the result is the camera's z plus the screen point's z (the distance in front).
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // z of the result is the world point's distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_ = Color::FromHex(0x1b2a49);
  int depth_ = 0;
};

}  // namespace engine
