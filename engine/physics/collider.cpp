#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {
uint64_t g_nextSerial = 1;
}

Collider::Collider(const Outline& outline) : outline_(outline), serial_(g_nextSerial++) {
  if (auto* system = detail::PhysicsSystem::Current()) system->NoteColliderMade();
}

Collider::~Collider() {
  if (auto* system = detail::PhysicsSystem::Current()) {
    system->Detach(*this);
    system->NoteColliderGone();
  }
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (auto* system = detail::PhysicsSystem::Current()) system->RefreshTrigger(*this);
}

planar::Shape PlaceOutline(const Outline& outline, const Vector3& position, const Vector3& scale) {
  // Planar boxes take half extents: a width of 2 at scale -3 gives |2 * -3| * 0.5 = 3, so
  // mirroring never makes an extent negative.
  if (outline.box)
    return planar::Shape::Box({position.x, position.y}, {std::abs(outline.size.x * scale.x) * 0.5f,
                                                         std::abs(outline.size.y * scale.y) * 0.5f});
  // The z scale counts as well: radius 0.5 at scale (1, -2, 4) becomes 0.5 * 4 = 2.
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return planar::Shape::Circle({position.x, position.y}, outline.size.x * largest);
}

planar::Shape Collider::worldShape() const {
  return PlaceOutline(outline_, transform().position(), transform().lossyScale());
}

void Collider::OnEnable() {
  if (auto* system = detail::PhysicsSystem::Current()) system->Attach(*this);
}

void Collider::OnDisable() {
  if (auto* system = detail::PhysicsSystem::Current()) system->Detach(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetOutline(const Outline& outline) {
  outline_ = outline;
  if (auto* system = detail::PhysicsSystem::Current()) system->RefreshShape(*this);
}

// --- SphereCollider --------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    Log::Error("SphereCollider on '" + gameObject().name() + "': the radius must be a finite value of at least 0");
    return;
  }
  SetOutline({.box = false, .size = {radius, 0.0f, 0.0f}});
}

float SphereCollider::worldRadius() const { return worldShape().radius(); }

// --- BoxCollider -------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& size) {
  if (!IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Error("BoxCollider on '" + gameObject().name() + "': the size must be finite and not negative");
    return;
  }
  SetOutline({.box = true, .size = size});
}

}  // namespace engine
