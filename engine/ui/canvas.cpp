#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine {

namespace detail {
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t& LayoutRevision() {
  static uint64_t revision = 0;
  return revision;
}
}  // namespace detail

void CanvasGroup::SetAlpha(float alpha) {
  if (!std::isfinite(alpha)) {
    Log::Error("A canvas group's alpha must be finite; it keeps its value");
    return;
  }
  alpha_ = Mathf::Clamp01(alpha);
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  detail::Canvases().push_back(this);
  detail::MarkLayoutChanged();
}
void Canvas::OnDisable() {
  std::erase(detail::Canvases(), this);
  detail::MarkLayoutChanged();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  // Written as a negated comparison so that NaN is refused too; scaleFactor divides by both axes.
  if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y)) {
    Log::Error("A canvas's reference resolution must be above 0 in both axes");
    return;
  }
  referenceResolution_ = resolution;
}

void Canvas::SetScaleFactor(float factor) {
  if (!std::isfinite(factor) || factor <= 0.0f) {
    Log::Error("A canvas's scale factor must be finite and above 0");
    return;
  }
  constantScale_ = factor;
}

float Canvas::scaleFactor() const {
  if (renderMode_ == CanvasRenderMode::WorldSpace || scaleMode_ == CanvasScaleMode::ConstantPixelSize)
    return constantScale_;
  // Blending logarithms treats doubling and halving evenly. For a 1600x600 screen and an 800x600
  // reference, w is 1 and h is 0: match 0 gives 2, match 1 gives 1 and match 0.5 about 1.41. The
  // floor of 1 pixel keeps log2 finite.
  float w = std::log2(static_cast<float>(std::max(1, Screen::width())) / referenceResolution_.x);
  float h = std::log2(static_cast<float>(std::max(1, Screen::height())) / referenceResolution_.y);
  return std::exp2(w + (h - w) * match_);
}

const Camera* Canvas::eventCamera() const {
  switch (renderMode_) {
    case CanvasRenderMode::ScreenSpaceOverlay: return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera: return worldCamera_.get();
    case CanvasRenderMode::WorldSpace: return worldCamera_ ? worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

// The nearest canvas only leads to its root, whose camera counts; a nested canvas's own mode and
// camera are ignored.
const Camera* Canvas::EventCameraOf(const Transform& element) {
  for (const Transform* t = &element; t; t = t->parent())
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->rootCanvas()->eventCamera();
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::Drive() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect || renderMode_ == CanvasRenderMode::WorldSpace) return;
  float scale = scaleFactor();
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Without a camera one world unit is one screen pixel, so the centre is half the screen size.
  Vector3 position(0.5f * screen, 0.0f);
  float worldScale = scale;
  if (const Camera* camera = eventCamera()) {
    Vector3 eye = camera->transform().position();
    position = {eye.x, eye.y, eye.z + planeDistance_};
    worldScale = scale * camera->unitsPerPixel();
  }
  Transform& t = transform();
  Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.0f);
  // Dividing by the parent's scale cancels it, so the canvas ends up at worldScale; an axis with
  // parent scale 0 is left undivided.
  auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
  t.SetLocalScale({safe(worldScale, parentScale.x), safe(worldScale, parentScale.y), safe(worldScale, parentScale.z)});
  t.SetRotation(kIdentityRotation);
  t.SetPosition(position);
  rect->SetAnchors(Vector2(0.5f), Vector2(0.5f));
  rect->SetPivot(Vector2(0.5f));
  // With both anchors on one point the size delta is the whole size: 1600 pixels at scale 2 become
  // 800 units.
  rect->SetSizeDelta(screen / scale);
}

}  // namespace engine
