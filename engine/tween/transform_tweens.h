#pragma once
// Tweens of a transform's position, rotation and scale; each is tied to the
// transform's scene object, so Tweens::Kill(object) ends them.

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

Tween Move(Transform& transform, const Vector3& to, float duration);
Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
// To the rotation of these Euler angles (degrees), the short way round.
Tween Rotate(Transform& transform, const Vector3& toEuler, float duration);
Tween RotateLocal(Transform& transform, const Vector3& toEuler, float duration);
Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);

}  // namespace engine::Tweens
