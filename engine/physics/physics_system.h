#pragma once
// The bridge between collider components and the planar world of one engine: it
// keeps each collider's proxy up to date with its transform, runs the contact step
// and hands the contacts to the objects. Internal to engine/physics.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Collider;
class GameObject;
}

namespace engine::detail {

class PhysicsSystem {
 public:
  explicit PhysicsSystem(const planar::WorldSettings& settings) : world_(settings) {
    deliveries_.reserve(512);
    objectProxies_.reserve(4096);
    queryScratch_.reserve(512);
    Transform::SetWatcher(&MarkChanged);
  }
  ~PhysicsSystem();

  static PhysicsSystem* Current();
  static void SetCurrent(std::unique_ptr<PhysicsSystem> system);

  // Every collider, active or not, counts here from its making to its end: the
  // lists kept by proxy have room for them all, so that waking a pooled object in
  // the middle of a match grows none of them.
  void NoteColliderMade();
  void NoteColliderGone() {
    if (colliders_ > 0) --colliders_;
  }
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void RefreshTrigger(Collider& collider);
  void RefreshShape(Collider& collider);

  // The physics phase: poses, then contacts.
  void RunPhase();
  void Sync();

  // See Physics::Drive and DrivenMover.
  Physics::DrivenCollider Drive(Collider& collider);
  uint64_t MoveDriven(const Physics::DrivenCollider& driven, Transform& transform, const Vector3& localPosition,
                      const Quaternion& localRotation) {
    const auto proxy = static_cast<size_t>(driven.proxy);
    if (proxy < readings_.size() && readings_[proxy].generation == driven.generation) {
      const uint64_t stamp = transform.MoveUnreported(localPosition, localRotation);
      Reading& r = readings_[proxy];
      if (!IsMarked(proxy)) {
        r.handed = kHanded;
        r.parent = transform.parent();
        r.handedX = localPosition.x;
        r.handedY = localPosition.y;
      }
      return stamp;
    }
    // A handle that names no collider of the physics any more: an ordinary move.
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    return transform.changeStamp();
  }
  void PrefetchDriven(const Physics::DrivenCollider& driven) const {
    const auto proxy = static_cast<size_t>(driven.proxy);
    if (proxy < readings_.size()) __builtin_prefetch(&readings_[proxy], 1);
  }

  planar::PhysicsWorld& world() { return world_; }
  Collider* ColliderOf(int32_t proxy) const { return entries_[static_cast<size_t>(proxy)].collider; }
  // Accepts the proxies whose collider is not on its way out.
  planar::ProxyFilter LiveFilter();
  std::vector<int32_t>& queryScratch() { return queryScratch_; }

 private:
  struct Delivery {
    Ref<Collider> first;
    Ref<Collider> second;
  };
  // Puts a collider into the world when its pose and layer allow; false otherwise.
  bool TryAdd(Collider& collider);
  // Brings the proxy at `index` up to date with its object's pose, as of clock reading `now`.
  void Read(size_t index, uint64_t now);
  // Takes the pose handed over for the proxy at `index` when its parents have not
  // changed since its last reading; false when it must be read.
  bool TakeHanded(size_t index, uint64_t now);
  // Every collider's object is watched: a change of it other than a DrivenMover's
  // move marks its reading changed (and voids what was handed over), so that a phase
  // need not look at an object that nothing changed.
  static void MarkChanged(Transform& transform);
  // Whether `parent` or one of its ancestors changed after clock reading `since`.
  static bool ParentsChangedSince(const Transform* parent, uint64_t since);
  void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other);
  void RemoveWaiting(Collider& collider);

  planar::PhysicsWorld world_;
  // What the physics keeps of a collider in the world, by proxy, in two parts: what
  // every physics phase reads, and the rest. A collider leaves before it can dangle.
  enum Handed : uint8_t {
    kNothing,
    kHanded,  // a driven mover has handed over the pose
  };
  // The proxies whose object changed otherwise since the last physics phase, one bit
  // each: a mark is a write to a few hundred bytes that stay in the cache, not to the
  // proxy's reading.
  bool IsMarked(size_t proxy) const { return (marks_[proxy >> 6] >> (proxy & 63)) & 1u; }
  void Mark(size_t proxy) { marks_[proxy >> 6] |= uint64_t{1} << (proxy & 63); }
  std::vector<uint64_t> marks_;
  struct Reading {
    const GameObject* object = nullptr;
    uint64_t readAt = 0;  // the change clock when its pose was last read
    const Transform* parent = nullptr;  // the object's parent as of that reading (or of the move handed over)
    float handedX = 0.0f;  // the local position handed over
    float handedY = 0.0f;
    uint32_t generation = 0;  // counts the colliders this proxy has held: a driven handle names one
    Handed handed = kNothing;
  };
  struct Entry {
    Collider* collider = nullptr;
    Outline outline;
    bool faulted = false;  // a bad pose or layer has been logged
  };
  // The proxy of each object's collider in the world, by the object's slot: what a
  // change of the object marks without looking at its components.
  static constexpr int32_t kNoProxy = -1;
  static constexpr int32_t kSeveralProxies = -2;  // the object's components tell which
  void NoteProxy(const Collider& collider);
  void ForgetProxy(const Collider& collider);
  std::vector<int32_t> objectProxies_;
  std::vector<Reading> readings_;
  std::vector<Entry> entries_;
  std::vector<Collider*> waiting_;    // enabled colliders kept out by a bad pose or layer
  std::vector<Delivery> deliveries_;
  std::vector<int32_t> queryScratch_;
  size_t colliders_ = 0;
  size_t room_ = 0;  // the number of proxies the lists have room for
};

// A collider whose component or object (or an ancestor) has been destroyed this frame.
bool IsGoingAway(const Collider& collider);

}  // namespace engine::detail
