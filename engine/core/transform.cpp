/*
 * Derives world poses on demand by walking up the parent chain. Only local values and links are
 * stored, so a read costs one step per ancestor and follows a moved parent at once. World setters
 * convert their argument into local values against the present parent, then stamp the change
 * clock. A parent change updates both sides of the link and ends by telling the owning object,
 * which works out anew whether it is active.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  Touch();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint from the outside in: ancestors first, then this position, rotation and
  // scale. Unrotated at x = 10 with scale 2, world x = 14 gives (14 - 10) / 2 = 2.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis flattened to zero scale has no inverse, so it yields 0 instead of infinity or NaN.
  auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // These are computed through the old parent, so they must be read before the detach.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    // A world scale of 6 under a parent scale of 2 leaves a local scale of 3.
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
    Touch();
  }
  // Comes last because the activation hooks this can run should see the final links and pose.
  owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.insert(parent_->children_.begin(), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform itself, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
