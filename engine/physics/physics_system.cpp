#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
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
// Transform::position and Transform::lossyScale. The collider itself is looked at
// only when some component of its object is being destroyed.
Pose ReadPose(const GameObject& object, const Collider& collider) {
  const Transform* t = &object.transform();
  Pose pose{t->localPosition(), t->localScale(),
            object.isPendingDestroy() || (object.hasComponentsLeaving() && collider.isPendingDestroy())};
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
  for (const Entry& entry : entries_)
    if (entry.collider) entry.collider->proxy_ = -1;
  for (Collider* c : waiting_) c->waiting_ = false;
}

planar::ProxyFilter PhysicsSystem::LiveFilter() {
  // Only a collider whose component or object has been destroyed and not gone away
  // yet is in the world and not live: with nothing leaving, every proxy is live.
  if (!detail::AnythingLeaving()) return {};
  return {[](void* context, int32_t proxy) {
            Collider* c = static_cast<PhysicsSystem*>(context)->ColliderOf(proxy);
            return c && !IsGoingAway(*c);
          },
          this};
}

bool PhysicsSystem::TryAdd(Collider& c) {
  Pose pose = ReadPose(c.gameObject(), c);
  if (pose.goingAway) return true;  // nothing to wait for: it is leaving
  planar::Shape shape = PlaceOutline(c.outline_, pose.position, pose.scale);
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
  const auto index = static_cast<size_t>(proxy);
  if (entries_.size() <= index) {
    entries_.resize(index + 1);
    readings_.resize(index + 1);
    marks_.resize(index / 64 + 1);
  }
  marks_[index >> 6] &= ~(uint64_t{1} << (index & 63));
  entries_[index] = {&c, c.outline_, false};
  Reading& r = readings_[index];
  r.object = &c.gameObject();
  r.readAt = Transform::ChangeClock();
  r.parent = c.transform().parent();
  r.handed = kNothing;
  c.transform().Watch();
  c.proxy_ = proxy;
  NoteProxy(c);
  return true;
}

void PhysicsSystem::NoteProxy(const Collider& c) {
  const auto slot = static_cast<size_t>(GroupOf(c));
  if (objectProxies_.size() <= slot) objectProxies_.resize(slot + 1, kNoProxy);
  int32_t& noted = objectProxies_[slot];
  noted = noted == kNoProxy ? c.proxy_ : kSeveralProxies;
}

void PhysicsSystem::ForgetProxy(const Collider& c) {
  const auto slot = static_cast<size_t>(GroupOf(c));
  if (slot >= objectProxies_.size()) return;
  int32_t& noted = objectProxies_[slot];
  if (noted != kSeveralProxies) {
    noted = kNoProxy;
    return;
  }
  // One of several leaves: the others tell what is left.
  int32_t left = kNoProxy;
  c.gameObject().ForEachComponent<Collider>([&](const Collider& other) {
    if (&other != &c && other.proxy_ >= 0) left = left == kNoProxy ? other.proxy_ : kSeveralProxies;
  });
  noted = left;
}

void PhysicsSystem::NoteColliderMade() {
  if (++colliders_ <= room_) return;
  room_ = std::max(colliders_, room_ + room_ / 2);
  world_.Reserve(room_);
  readings_.reserve(room_);
  entries_.reserve(room_);
  marks_.reserve(room_ / 64 + 1);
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
  ForgetProxy(c);
  world_.Destroy(c.proxy_);
  entries_[static_cast<size_t>(c.proxy_)] = {};
  Reading& r = readings_[static_cast<size_t>(c.proxy_)];
  r.object = nullptr;
  r.handed = kNothing;
  ++r.generation;
  c.proxy_ = -1;
}

void PhysicsSystem::RefreshTrigger(Collider& c) {
  if (c.proxy_ >= 0) world_.SetTrigger(c.proxy_, c.trigger_);
}

void PhysicsSystem::RefreshShape(Collider& c) {
  if (c.proxy_ < 0) return;
  Entry& entry = entries_[static_cast<size_t>(c.proxy_)];
  entry.outline = c.outline_;
  Pose pose = ReadPose(*readings_[static_cast<size_t>(c.proxy_)].object, c);
  planar::Shape shape = PlaceOutline(entry.outline, pose.position, pose.scale);
  if (IsUsable(shape)) world_.SetShape(c.proxy_, shape);
}

void PhysicsSystem::Read(size_t index, uint64_t now) {
  Entry& entry = entries_[index];
  Reading& r = readings_[index];
  r.readAt = now;
  r.parent = r.object->transform().parent();
  const GameObject& object = *r.object;
  Pose pose = ReadPose(object, *entry.collider);
  if (pose.goingAway) {
    Detach(*entry.collider);
    return;
  }
  const auto proxy = static_cast<int32_t>(index);
  const planar::Shape shape = PlaceOutline(entry.outline, pose.position, pose.scale);
  const int layer = object.layer();
  const bool usable = IsUsable(shape);
  const bool layerValid = Layers::IsValid(layer);
  if (usable) world_.SetShape(proxy, shape);
  if (layerValid) world_.SetLayer(proxy, layer);
  world_.SetListening(proxy, object.listensForTriggerContacts());
  if (usable && layerValid) {
    entry.faulted = false;
  } else if (!entry.faulted) {
    Log::Error("Collider on '" + object.name() +
               (usable ? "' was moved to layer " + std::to_string(layer) + ", which does not exist; it keeps its layer"
                       : "' has a non-finite position or size; it keeps its last place"));
    entry.faulted = true;
  }
}

Physics::DrivenCollider PhysicsSystem::Drive(Collider& c) {
  // A move hands over the pose for one collider: an object with others is not driven.
  int colliders = 0;
  c.gameObject().ForEachComponent<Collider>([&colliders](Collider&) { ++colliders; });
  if (c.proxy_ < 0 || colliders != 1) return {};
  Reading& r = readings_[static_cast<size_t>(c.proxy_)];
  Mark(static_cast<size_t>(c.proxy_));  // whatever happened before is read at the next phase
  return {c.proxy_, r.generation};
}

void PhysicsSystem::MarkChanged(Transform& transform) {
  PhysicsSystem* system = Current();
  if (!system) return;
  const GameObject& object = transform.gameObject();
  const auto slot = static_cast<size_t>(object.id().index);
  const int32_t proxy = slot < system->objectProxies_.size() ? system->objectProxies_[slot] : kNoProxy;
  if (proxy >= 0) {
    system->Mark(static_cast<size_t>(proxy));
  } else if (proxy == kSeveralProxies) {
    object.ForEachComponent<Collider>([system](Collider& c) {
      if (c.proxy_ >= 0) system->Mark(static_cast<size_t>(c.proxy_));
    });
  }
}

bool PhysicsSystem::TakeHanded(size_t index, uint64_t now) {
  Reading& r = readings_[index];
  // The object itself has not changed since it was read, but for the move (any
  // other change would have been reported): its parents must not have either.
  // Only x and y were handed over: a parent turned out of the plane, which would mix
  // in the depth, has the object read instead.
  Vector3 position(r.handedX, r.handedY, 0.0f);
  for (const Transform* up = r.parent; up; up = up->parent()) {
    const Quaternion& q = up->localRotation();
    if (up->changeStamp() > r.readAt || q.x != 0.0f || q.y != 0.0f) return false;
    // As ReadPose places it.
    const Vector3 scaled = up->localScale() * position;
    position = (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f ? scaled : q * scaled) + up->localPosition();
  }
  // The size is the world's own, checked when it was set: only the centre is new.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  world_.MoveCenter(static_cast<int32_t>(index), {position.x, position.y});
  r.readAt = now;
  return true;
}

bool PhysicsSystem::ParentsChangedSince(const Transform* parent, uint64_t since) {
  for (const Transform* up = parent; up; up = up->parent())
    if (up->changeStamp() > since) return true;
  return false;
}

void PhysicsSystem::Sync() {
  // Only the colliders whose object (or an ancestor) changed since their last reading
  // are read again. A change of the object itself has marked its reading, so an
  // unmarked one needs only its parents looked at, which are few and shared (the
  // holders of segments and food); a reading needs the object alone (its first cache
  // line): the collider's outline is kept here. A collider whose new pose was handed
  // over needs not even that. The readings lie in order; the objects to read, which
  // lie all over the heap, are asked for a few entries ahead.
  constexpr size_t kAhead = 8;
  const size_t count = readings_.size();
  const uint64_t now = Transform::ChangeClock();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count && IsMarked(i + kAhead))
      if (const GameObject* later = readings_[i + kAhead].object) __builtin_prefetch(later);
    Reading& r = readings_[i];
    if (!r.object) continue;
    const bool marked = IsMarked(i);
    const Handed handed = r.handed;
    r.handed = kNothing;
    if (handed == kHanded && !marked && TakeHanded(i, now)) continue;
    if (handed == kHanded || marked || ParentsChangedSince(r.parent, r.readAt)) Read(i, now);
  }
  std::fill(marks_.begin(), marks_.end(), 0);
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
