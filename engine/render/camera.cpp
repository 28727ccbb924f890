#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tag.h"
#include "engine/core/transform.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace engine {

Camera* Camera::main() {
  static const Tag kMainCamera("MainCamera");
  auto& cameras = detail::Registry().cameras;
  for (Camera* c : cameras)
    if (c->gameObject().CompareTag(kMainCamera)) return c;
  Camera* best = nullptr;
  for (Camera* c : cameras)
    if (!best || c->depth_ < best->depth_) best = c;
  return best;
}

void Camera::OnEnable() { detail::Registry().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(detail::Registry().cameras, this); }

void Camera::SetOrthographicSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f) {
    Log::Error("A camera's orthographic size must be finite and above 0");
    return;
  }
  orthographicSize_ = size;
}

float Camera::aspect() const {
  return static_cast<float>(std::max(1, Screen::width())) / static_cast<float>(std::max(1, Screen::height()));
}

// A size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01. The floor of 1 pixel prevents a
// division by zero.
float Camera::unitsPerPixel() const { return 2.0f * orthographicSize_ / static_cast<float>(std::max(1, Screen::height())); }

WorldRect Camera::viewRect() const {
  Vector3 p = transform().position();
  Vector2 half(orthographicSize_ * aspect(), orthographicSize_);
  return {Vector2(p) - half, Vector2(p) + half};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector3 p = transform().position();
  float k = unitsPerPixel();
  // Offsets count from the middle of the screen: at 0.01 units per pixel and a height of 1000, y =
  // 750 is 250 pixels up, or 2.5 units above the camera.
  return {p.x + (screen.x - 0.5f * static_cast<float>(Screen::width())) * k,
          p.y + (screen.y - 0.5f * static_cast<float>(Screen::height())) * k, p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 p = transform().position();
  float k = 1.0f / unitsPerPixel();
  return {(world.x - p.x) * k + 0.5f * static_cast<float>(Screen::width()),
          (world.y - p.y) * k + 0.5f * static_cast<float>(Screen::height()), world.z - p.z};
}

}  // namespace engine
