/*
 * Maps a graphic's local geometry to the screen and adds it to a batch. Begin must run before Quad
 * and Fan, since it sets the batch, matrix, camera and colour they use; without a batch they add
 * nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_batch.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::Hit(Vector2 local) const {
  RectTransform* rect = rectTransform();
  return rect && rect->rect().Contains(local);
}

void UiMesh::Begin(GeometryBatch* batch, const WorldMatrix& matrix, const Camera* camera, const Color& multiply,
                   float canvasPixelsPerUnit) {
  batch_ = batch;
  matrix_ = matrix;
  camera_ = camera;
  multiply_ = multiply;
  canvasPixelsPerUnit_ = canvasPixelsPerUnit;
}

Vector2 UiMesh::ToScreen(const Vector2& local) const {
  Vector3 world = matrix_.Apply(Vector3(local, 0.0f));
  // Without a camera, world x and y already are screen pixels.
  return camera_ ? Vector2(camera_->WorldToScreenPoint(world)) : Vector2(world);
}

void UiMesh::Quad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], const Color& color,
                  bool snap) {
  if (!batch_) return;
  SDL_Color c = (color * multiply_).ToSdl();
  if (c.a == 0) return;
  Vector2 screen[4] = {ToScreen(corners[0]), ToScreen(corners[1]), ToScreen(corners[2]), ToScreen(corners[3])};
  if (snap) {
    // All four corners move by the first one's rounding, which keeps the quad's size: (10.4, 20.7)
    // goes to (10, 21), a shift of (-0.4, 0.3).
    Vector2 shift = glm::round(screen[0]) - screen[0];
    for (Vector2& p : screen) p += shift;
  }
  batch_->AddQuad(texture, screen, uv, c);
}

void UiMesh::Fan(Texture* texture, const Vector2* points, const Vector2* uv, int count, const Color& color) {
  // The upper limit matches the fixed array below; a larger fan is dropped whole, not cut short.
  if (!batch_ || count < 3 || count > 64) return;
  SDL_Color c = (color * multiply_).ToSdl();
  if (c.a == 0) return;
  Vector2 screen[64];
  for (int i = 0; i < count; ++i) screen[i] = ToScreen(points[i]);
  batch_->AddFan(texture, screen, uv, count, c);
}

}  // namespace engine
