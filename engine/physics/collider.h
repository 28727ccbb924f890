#pragma once
// Colliders: components that give their scene object a shape in the planar physics.
//
// A collider lies on its object's layer and takes part while it is enabled and its
// object is active; it leaves the physics at once when it is disabled, and as soon
// as it or its object is destroyed (queries and contacts no longer see it, even
// before the object goes away at the end of the frame). Trigger contacts reach every
// component of both objects through OnTriggerEnter.
//
// The physics reads the transforms once per frame, in the physics phase; a collider
// that is enabled or created takes its pose at that moment. Physics::SyncTransforms
// reads them again in between.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/planar_shapes.h"

namespace engine {

namespace detail {
class PhysicsSystem;
}

// A collider's shape before its object's pose places it: a circle of a radius, or a
// box of a size.
struct Outline {
  bool box = false;
  Vector3 size{0.5f};  // for a circle, the radius in x
};

// The outline placed at a world position with a world scale: a circle's radius grows
// with the largest absolute scale; a box's x and y scale by their own, unturned.
planar::Shape PlaceOutline(const Outline& outline, const Vector3& position, const Vector3& scale);

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  int layer() const;
  // The shape this collider has in the plane for its object's current pose.
  planar::Shape worldShape() const;
  // Whether the physics holds this collider now.
  bool inPhysics() const { return proxy_ >= 0; }
  // Orders colliders created in the same frame: contacts and results list the older first.
  uint64_t creationOrder() const { return serial_; }

 protected:
  explicit Collider(const Outline& outline);
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  const Outline& outline() const { return outline_; }
  // Sets the outline and tells the physics.
  void SetOutline(const Outline& outline);

 private:
  friend class detail::PhysicsSystem;

  Outline outline_;
  int32_t proxy_ = -1;
  uint64_t serial_;
  bool trigger_ = false;
  bool waiting_ = false;       // enabled, but its pose or layer could not be used yet
  bool reportedFault_ = false;  // the fault has been logged once
};

// A circle around the object's world position; its radius grows with the largest
// absolute world scale of the object.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider({.box = false, .size = {0.5f, 0.0f, 0.0f}}) {}
  float radius() const { return outline().size.x; }
  // A negative or non-finite radius is refused with a log line.
  void SetRadius(float radius);
  float worldRadius() const;
};

// An axis-aligned box around the object's world position; x and y of the size count,
// scaled by the object's world scale. Rotation does not turn it.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider({.box = true, .size = Vector3(1.0f)}) {}
  const Vector3& size() const { return outline().size; }
  // A negative or non-finite size is refused with a log line.
  void SetSize(const Vector3& size);
};

}  // namespace engine
