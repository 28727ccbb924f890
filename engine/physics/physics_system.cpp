#include "engine/physics/physics_system.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine::detail {
namespace {

std::unique_ptr<PhysicsSystem> g_system;

struct Pose {
  Vector3 position;
  Vector3 scale;
  bool goingAway;
};

// The world position and scale in one walk up the hierarchy, the same sums as
// Transform::position and Transform::lossyScale.
Pose ReadPose(const Collider& collider) {
  const GameObject& object = collider.gameObject();
  const Transform* t = &object.transform();
  Pose pose{t->localPosition(), t->localScale(), collider.isPendingDestroy() || object.isPendingDestroy()};
  for (const Transform* up = t->parent(); up; up = up->parent()) {
    const Quaternion& q = up->localRotation();
    const Vector3 scaled = up->localScale() * pose.position;
    // An unrotated parent (a plain holder of other objects) leaves the point as it is.
    pose.position = (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f ? scaled : q * scaled) + up->localPosition();
    pose.scale *= up->localScale();
    pose.goingAway |= up->gameObject().isPendingDestroy();
  }
  return pose;
}

// The latest change stamp of a transform and its ancestors: when it is no later than
// a reading of the clock, nothing that places the transform has changed since.
uint64_t ChainStamp(const Transform& transform) {
  uint64_t latest = transform.changeStamp();
  for (const Transform* up = transform.parent(); up; up = up->parent()) latest = std::max(latest, up->changeStamp());
  return latest;
}

inline bool IsUsable(const planar::Shape& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.extent.x) &&
         std::isfinite(s.extent.y) && s.extent.x >= 0.0f && s.extent.y >= 0.0f;
}

uint32_t GroupOf(const Collider& collider) { return collider.gameObject().id().index; }

}  // namespace

bool IsGoingAway(const Collider& collider) {
  if (collider.isPendingDestroy()) return true;
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (t->gameObject().isPendingDestroy()) return true;
  return false;
}

PhysicsSystem* PhysicsSystem::Current() { return g_system.get(); }

void PhysicsSystem::SetCurrent(std::unique_ptr<PhysicsSystem> system) { g_system = std::move(system); }

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_)
    if (c) c->proxy_ = -1;
  for (Collider* c : waiting_) c->waiting_ = false;
}

planar::ProxyFilter PhysicsSystem::LiveFilter() {
  return {[](void* context, int32_t proxy) {
            Collider* c = static_cast<PhysicsSystem*>(context)->ColliderOf(proxy);
            return c && !IsGoingAway(*c);
          },
          this};
}

bool PhysicsSystem::TryAdd(Collider& c) {
  Pose pose = ReadPose(c);
  if (pose.goingAway) return true;  // nothing to wait for: it is leaving
  planar::Shape shape = c.ShapeFor(pose.position, pose.scale);
  int layer = c.gameObject().layer();
  if (!IsUsable(shape) || !Layers::IsValid(layer)) {
    if (!c.reportedFault_) {
      Log::Error("Collider on '" + c.gameObject().name() +
                 (Layers::IsValid(layer) ? "' has a non-finite position or size; it stays out of the physics"
                                         : "' lies on layer " + std::to_string(layer) +
                                               ", which does not exist; it stays out of the physics"));
      c.reportedFault_ = true;
    }
    return false;
  }
  c.reportedFault_ = false;
  int32_t proxy =
      world_.Create({shape, layer, c.trigger_, GroupOf(c), c.serial_, c.gameObject().listensForTriggerContacts()});
  if (colliders_.size() <= static_cast<size_t>(proxy)) {
    colliders_.resize(static_cast<size_t>(proxy) + 1, nullptr);
    objects_.resize(colliders_.size(), nullptr);
  }
  if (readAt_.size() < colliders_.size()) readAt_.resize(colliders_.size(), 0);
  colliders_[static_cast<size_t>(proxy)] = &c;
  objects_[static_cast<size_t>(proxy)] = &c.gameObject();
  readAt_[static_cast<size_t>(proxy)] = Transform::ChangeClock();
  c.proxy_ = proxy;
  return true;
}

void PhysicsSystem::Attach(Collider& c) {
  if (c.proxy_ >= 0 || c.waiting_) return;
  if (TryAdd(c)) return;
  c.waiting_ = true;
  waiting_.push_back(&c);
}

void PhysicsSystem::RemoveWaiting(Collider& c) {
  if (!c.waiting_) return;
  c.waiting_ = false;
  std::erase(waiting_, &c);
}

void PhysicsSystem::Detach(Collider& c) {
  RemoveWaiting(c);
  if (c.proxy_ < 0) return;
  world_.Destroy(c.proxy_);
  colliders_[static_cast<size_t>(c.proxy_)] = nullptr;
  objects_[static_cast<size_t>(c.proxy_)] = nullptr;
  c.proxy_ = -1;
}

void PhysicsSystem::RefreshTrigger(Collider& c) {
  if (c.proxy_ >= 0) world_.SetTrigger(c.proxy_, c.trigger_);
}

void PhysicsSystem::RefreshShape(Collider& c) {
  if (c.proxy_ < 0) return;
  Pose pose = ReadPose(c);
  planar::Shape shape = c.ShapeFor(pose.position, pose.scale);
  if (IsUsable(shape)) world_.SetShape(c.proxy_, shape);
}

void PhysicsSystem::Read(Collider& c, size_t index, uint64_t now) {
  readAt_[index] = now;
  Pose pose = ReadPose(c);
  if (pose.goingAway) {
    Detach(c);
    return;
  }
  const auto proxy = static_cast<int32_t>(index);
  const planar::Shape shape = c.ShapeFor(pose.position, pose.scale);
  const GameObject& object = c.gameObject();
  const int layer = object.layer();
  const bool usable = IsUsable(shape);
  const bool layerValid = Layers::IsValid(layer);
  if (usable) world_.SetShape(proxy, shape);
  if (layerValid) world_.SetLayer(proxy, layer);
  world_.SetListening(proxy, object.listensForTriggerContacts());
  if (usable && layerValid) {
    if (c.reportedFault_) c.reportedFault_ = false;
  } else if (!c.reportedFault_) {
    Log::Error("Collider on '" + object.name() +
               (usable ? "' was moved to layer " + std::to_string(layer) + ", which does not exist; it keeps its layer"
                       : "' has a non-finite position or size; it keeps its last place"));
    c.reportedFault_ = true;
  }
}

void PhysicsSystem::Sync() {
  // Only the colliders whose object (or an ancestor) changed since their last reading
  // are read again: the others keep their place without their memory being touched
  // beyond the object. Objects lie all over the heap: ask for them well ahead, and
  // for their colliders once the object has arrived and shows a change.
  constexpr size_t kObjectAhead = 16, kColliderAhead = 8;
  const size_t count = colliders_.size();
  const uint64_t now = Transform::ChangeClock();
  for (size_t i = 0; i < count; ++i) {
    if (i + kObjectAhead < count)
      if (const GameObject* later = objects_[i + kObjectAhead]) {
        const char* object = reinterpret_cast<const char*>(later);
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
      }
    if (i + kColliderAhead < count)
      if (const GameObject* soon = objects_[i + kColliderAhead])
        if (soon->transform().changeStamp() > readAt_[i + kColliderAhead]) __builtin_prefetch(colliders_[i + kColliderAhead]);
    const GameObject* owner = objects_[i];
    if (owner && ChainStamp(owner->transform()) > readAt_[i]) Read(*colliders_[i], i, now);
  }
  for (size_t i = 0; i < waiting_.size();) {
    Collider* c = waiting_[i];
    if (TryAdd(*c)) {
      c->waiting_ = false;
      waiting_[i] = waiting_.back();
      waiting_.pop_back();
    } else {
      ++i;
    }
  }
}

void PhysicsSystem::Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other) {
  Collider* self = receiver.get();
  Collider* partner = other.get();
  if (!self || !partner || !self->isActiveAndEnabled() || IsGoingAway(*self)) return;
  self->gameObject().SendTriggerEnter(*partner);
}

void PhysicsSystem::RunPhase() {
  Sync();
  const std::vector<planar::ContactPair>& began = world_.Step();
  deliveries_.clear();
  for (const planar::ContactPair& pair : began)
    deliveries_.push_back({ColliderOf(pair.first), ColliderOf(pair.second)});
  for (size_t i = 0; i < deliveries_.size(); ++i) {
    const Delivery d = deliveries_[i];
    Deliver(d.first, d.second);
    Deliver(d.second, d.first);
  }
}

}  // namespace engine::detail
