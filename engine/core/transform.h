#pragma once
// Position, rotation and scale of a scene object relative to its parent.

#include <vector>

#include "engine/math/math.h"

namespace engine {

class GameObject;
namespace detail {
class PhysicsSystem;
}

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy. With keepWorld the object keeps its world position, rotation and
  // scale; without it the local values stay and the world ones follow the new parent.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for this many children, for a parent that will gain many one by one.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

  // A reading of the change clock, which ticks at every change of any transform's
  // local pose or parent (and at the changes of its object that the physics reads:
  // its layer, its colliders, its destruction). A transform whose stamp, and whose
  // ancestors' stamps, are no later than a reading taken earlier has not changed
  // since: its world pose is the same.
  uint64_t changeStamp() const { return changeStamp_ & kStampBits; }
  static uint64_t ChangeClock() { return changeClock_; }
  void Touch() {
    const uint64_t watched = changeStamp_ & kWatched;
    changeStamp_ = ++changeClock_ | watched;
    if (watched) [[unlikely]] watcher_(*this);
  }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
  // The world scale, ignoring any skew that rotated parents could introduce.
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

 private:
  friend class GameObject;
  friend class World;
  friend class detail::PhysicsSystem;
  void DetachFromParent();

  // A watched transform reports every change to the watcher, but for those made
  // through MoveUnreported. The physics watches the transforms whose new pose a pass
  // of the game hands over itself (see DrivenMover).
  static constexpr uint64_t kWatched = uint64_t{1} << 63;
  static constexpr uint64_t kStampBits = kWatched - 1;
  using Watcher = void (*)(Transform&);
  static void SetWatcher(Watcher watcher) { watcher_ = watcher; }
  void Watch() { changeStamp_ |= kWatched; }
  // Sets the local position and rotation without telling the watcher, and returns
  // the change's stamp.
  uint64_t MoveUnreported(const Vector3& localPosition, const Quaternion& localRotation) {
    localPosition_ = localPosition;
    localRotation_ = localRotation;
    changeStamp_ = ++changeClock_ | (changeStamp_ & kWatched);
    return changeStamp_ & kStampBits;
  }
  static void IgnoreChange(Transform&) {}

  // What a walk up the hierarchy reads comes first, in the order the physics reads
  // it (the parent, the stamp, the position and the scale), then the rotation.
  Transform* parent_ = nullptr;
  uint64_t changeStamp_ = ++changeClock_;  // and, in its top bit, whether it is watched
  Vector3 localPosition_{0.0f};
  Vector3 localScale_{1.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  GameObject* owner_;
  std::vector<Transform*> children_;

  inline static uint64_t changeClock_ = 0;
  inline static Watcher watcher_ = &IgnoreChange;
};

}  // namespace engine
