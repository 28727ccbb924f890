#pragma once
// The base of every UI element that draws: a colour (its alpha multiplied by the
// canvas groups above) and whether the pointer can hit it. A graphic fills a mesh
// in its own rectangle's space; the UI pass maps it to the screen.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/render/world_matrix.h"

namespace engine {

class Camera;
class GeometryBatch;
class RectTransform;
class Texture;

// Geometry of one graphic, in its rectangle's space.
class UiMesh {
 public:
  // Corners and texture coordinates counter-clockwise from the bottom-left corner.
  // `snap` moves the quad onto whole screen pixels (text stays crisp).
  void Quad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], const Color& color,
            bool snap = false);
  void Fan(Texture* texture, const Vector2* points, const Vector2* uv, int count, const Color& color);
  // Screen pixels per unit of the canvas (without the element's own scale), for
  // rasterising text at the size it appears.
  float canvasPixelsPerUnit() const { return canvasPixelsPerUnit_; }

  // Set by the UI pass before each graphic.
  // `multiply` combines the graphic's tint and the canvas groups' alpha.
  void Begin(GeometryBatch* batch, const WorldMatrix& matrix, const Camera* camera, const Color& multiply,
             float canvasPixelsPerUnit);

 private:
  Vector2 ToScreen(const Vector2& local) const;
  GeometryBatch* batch_ = nullptr;
  WorldMatrix matrix_;
  const Camera* camera_ = nullptr;
  Color multiply_;
  float canvasPixelsPerUnit_ = 1.0f;
};

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // A second colour multiplied at drawing time, owned by a button's colour
  // transition, so that the designer's colour (and tweens on it) stay untouched.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // Whether the pointer can hit this element (and so is stopped by it).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform* rectTransform() const;

  virtual void Populate(UiMesh& mesh) = 0;
  // Whether a point of the rectangle's space hits it; by default, inside the rectangle.
  virtual bool Hit(Vector2 local) const;

 protected:
  Color color_;
  Color tint_;
  bool raycastTarget_ = true;
};

}  // namespace engine
