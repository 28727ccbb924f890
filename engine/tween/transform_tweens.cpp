/*
 * Builds transform tweens by handing To a getter and a setter that hold the transform by
 * reference, with its object as the target. The start value is read through the getter at the
 * first run, not at the call.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/game_object.h"

namespace engine::Tweens {

// The tween runs its getter and setter only while the transform's object is alive.

Tween Move(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(
      t.gameObject(), [&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, duration);
}

Tween MoveLocal(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(
      t.gameObject(), [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); }, to,
      duration);
}

// The angles become a quaternion at once and the blend is a slerp, so whole turns are lost: from
// no rotation, 360 degrees stays put and 270 turns 90 the other way.
Tween Rotate(Transform& t, const Vector3& toEuler, float duration) {
  return To<Quaternion>(
      t.gameObject(), [&t] { return t.rotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); },
      EulerToQuaternion(toEuler), duration);
}

Tween RotateLocal(Transform& t, const Vector3& toEuler, float duration) {
  return To<Quaternion>(
      t.gameObject(), [&t] { return t.localRotation(); }, [&t](const Quaternion& q) { t.SetLocalRotation(q); },
      EulerToQuaternion(toEuler), duration);
}

Tween Scale(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(
      t.gameObject(), [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to, duration);
}

Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, Vector3(uniform), duration); }

}  // namespace engine::Tweens
