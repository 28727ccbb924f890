#pragma once
// Moves of driven colliders' objects (see Physics::Drive), for a pass of the game
// that moves many of them itself, frame after frame (a snake's body segments).
//
// A move sets the object's local position and rotation, as SetLocalPosition and
// SetLocalRotation would, and hands the new centre to the physics as well: the next
// physics phase (or SyncTransforms) takes it without reading the object or walking
// its parents. What queries and contacts see is the same as for any collider, the
// pose as of the last physics phase. Any other change of the object, of its parents
// or of the collider makes the physics read the object as usual.
//
// A mover lives on the stack for one pass; it is not kept across frames.

#include <cstdint>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"

namespace engine {

class DrivenMover {
 public:
  DrivenMover() : system_(detail::PhysicsSystem::Current()) {}

  // Returns the transform's change stamp after the move.
  uint64_t Move(const Physics::DrivenCollider& driven, Transform& transform, const Vector3& localPosition,
                const Quaternion& localRotation) const {
    if (system_) return system_->MoveDriven(driven, transform, localPosition, localRotation);
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    return transform.changeStamp();
  }
  // Asks for the memory of the physics that a move of `driven` soon after writes.
  void Prefetch(const Physics::DrivenCollider& driven) const {
    if (system_) system_->PrefetchDriven(driven);
  }

 private:
  detail::PhysicsSystem* system_;
};

}  // namespace engine
