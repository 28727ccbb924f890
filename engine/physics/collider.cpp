#include "engine/physics/collider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {
uint64_t g_nextSerial = 1;
}

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
  if (auto* system = detail::PhysicsSystem::Current()) system->Detach(*this);
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (auto* system = detail::PhysicsSystem::Current()) system->RefreshTrigger(*this);
}

planar::Shape Collider::worldShape() const { return ShapeFor(transform().position(), transform().lossyScale()); }

void Collider::OnEnable() {
  if (auto* system = detail::PhysicsSystem::Current()) system->Attach(*this);
}

void Collider::OnDisable() {
  if (auto* system = detail::PhysicsSystem::Current()) system->Detach(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::RefreshShape() {
  if (auto* system = detail::PhysicsSystem::Current()) system->RefreshShape(*this);
}

// --- SphereCollider --------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    Log::Error("SphereCollider on '" + gameObject().name() + "': the radius must be a finite value of at least 0");
    return;
  }
  radius_ = radius;
  RefreshShape();
}

float SphereCollider::worldRadius() const { return worldShape().radius(); }

planar::Shape SphereCollider::ShapeFor(const Vector3& position, const Vector3& scale) const {
  float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return planar::Shape::Circle({position.x, position.y}, radius_ * largest);
}

// --- BoxCollider -------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& size) {
  if (!IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Error("BoxCollider on '" + gameObject().name() + "': the size must be finite and not negative");
    return;
  }
  size_ = size;
  RefreshShape();
}

planar::Shape BoxCollider::ShapeFor(const Vector3& position, const Vector3& scale) const {
  return planar::Shape::Box({position.x, position.y},
                            {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f});
}

}  // namespace engine
