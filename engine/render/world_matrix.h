#pragma once
// A transform's local-to-world mapping as one matrix and offset, computed in a
// single walk up the parents (the corners of a sprite or a UI rectangle need it
// four times; Transform::TransformPoint would walk the parents for each corner).

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

struct WorldMatrix {
  glm::mat3 linear{1.0f};
  Vector3 translation{0.0f};

  Vector3 Apply(const Vector3& local) const { return linear * local + translation; }
  Vector2 Apply(const Vector2& local) const { return Vector2(linear * Vector3(local, 0.0f) + translation); }

  // From the transform's space to its parent's.
  static WorldMatrix Local(const Transform& transform) {
    WorldMatrix local;
    local.linear = glm::mat3_cast(transform.localRotation());
    local.linear[0] *= transform.localScale().x;
    local.linear[1] *= transform.localScale().y;
    local.linear[2] *= transform.localScale().z;
    local.translation = transform.localPosition();
    return local;
  }
  // A child's mapping from its parent's (walks down a hierarchy without walking up).
  WorldMatrix Then(const Transform& child) const {
    WorldMatrix local = Local(child);
    return {linear * local.linear, Apply(local.translation)};
  }
  static WorldMatrix Of(const Transform& transform) {
    if (!transform.parent()) return Local(transform);
    return Of(*transform.parent()).Then(transform);
  }
};

}  // namespace engine
