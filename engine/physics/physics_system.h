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
    queryScratch_.reserve(512);
    Transform::SetWatcher(&ForgetHandedPoses);
  }
  ~PhysicsSystem();

  static PhysicsSystem* Current();
  static void SetCurrent(std::unique_ptr<PhysicsSystem> system);

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void RefreshTrigger(Collider& collider);
  void RefreshShape(Collider& collider);

  // The physics phase: poses, then contacts.
  void RunPhase();
  void Sync();

  // See Physics::Drive and Physics::MoveDriven.
  Physics::DrivenCollider Drive(Collider& collider);
  void MoveDriven(const Physics::DrivenCollider& driven, Transform& transform, const Vector3& localPosition,
                  const Quaternion& localRotation) {
    const uint64_t before = transform.changeStamp();
    const uint64_t after = transform.MoveUnreported(localPosition, localRotation);
    const auto proxy = static_cast<size_t>(driven.proxy);
    if (proxy < handed_.size()) handed_[proxy] = {before, after, transform.parent(), driven.serial, localPosition};
  }
  void PrefetchDriven(const Physics::DrivenCollider& driven) const {
    const auto proxy = static_cast<size_t>(driven.proxy);
    if (proxy < handed_.size()) __builtin_prefetch(&handed_[proxy], 1);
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
  // A pose handed over by MoveDriven.
  struct Handed {
    uint64_t before = 0;  // the object's stamp before the move
    uint64_t after = 0;   // the move's stamp; 0: nothing handed over
    const Transform* parent = nullptr;
    uint64_t serial = 0;  // of the collider it was handed for
    Vector3 localPosition{0.0f};
  };
  // Takes the pose handed over for the proxy at `index` when nothing else changed
  // since its last reading; false when it must be read.
  bool TakeHanded(size_t index, const Handed& handed, uint64_t now);
  // A change of a driven collider's object other than MoveDriven voids what was handed over.
  static void ForgetHandedPoses(Transform& transform);
  void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other);
  void RemoveWaiting(Collider& collider);

  planar::PhysicsWorld world_;
  // What the physics keeps of a collider in the world, by proxy; a collider leaves
  // before it can dangle.
  struct Entry {
    Collider* collider = nullptr;
    const GameObject* object = nullptr;
    uint64_t readAt = 0;  // the change clock when its pose was last read
    Outline outline;
    bool faulted = false;  // a bad pose or layer has been logged
  };
  std::vector<Entry> entries_;
  std::vector<Handed> handed_;  // by proxy, beside entries_
  std::vector<Collider*> waiting_;    // enabled colliders kept out by a bad pose or layer
  std::vector<Delivery> deliveries_;
  std::vector<int32_t> queryScratch_;
};

// A collider whose component or object (or an ancestor) has been destroyed this frame.
bool IsGoingAway(const Collider& collider);

}  // namespace engine::detail
