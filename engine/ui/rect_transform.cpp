#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/world_matrix.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Refuse(Vector2 v, const char* what) {
  if (Finite(v)) return false;
  Log::Error(std::string("A rect transform's ") + what + " must be finite; it keeps its value");
  return true;
}

}  // namespace

void RectTransform::Awake() { Pull(); }
void RectTransform::OnEnable() { detail::MarkLayoutChanged(); }
void RectTransform::OnDisable() { detail::MarkLayoutChanged(); }

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The point the anchored position is measured from, in the parent's space. With a parent spanning
// -100..100 in x, anchors 0.25 and 0.75 give -50 and 50, and a pivot of 0 picks -50. Without a
// parent rectangle it is the origin.
Vector2 RectTransform::AnchorReference() const {
  Rect parent = parentRect() ? parentRect()->rect() : Rect{};
  Vector2 low = parent.min() + anchorMin_ * parent.size();
  Vector2 high = parent.min() + anchorMax_ * parent.size();
  return low + (high - low) * pivot_;
}

void RectTransform::Pull() const {
  Vector2 local(transform().localPosition());
  // The offset must survive a parent's resize: recomputing it while the position is still the one
  // last written would cancel the shift that Push is about to make.
  if (hasWritten_ && local == written_) return;
  anchoredPosition_ = local - AnchorReference();
  written_ = local;
  hasWritten_ = true;
}

void RectTransform::Push() {
  Vector3 local = transform().localPosition();
  Vector2 position = AnchorReference() + anchoredPosition_;
  if (position != Vector2(local)) transform().SetLocalPosition({position.x, position.y, local.z});
  written_ = position;
  hasWritten_ = true;
}

void RectTransform::Refresh() {
  Pull();
  Push();
}

Vector2 RectTransform::anchoredPosition() const {
  Pull();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (Refuse(position, "anchored position")) return;
  Pull();
  if (position != anchoredPosition_) detail::MarkLayoutChanged();
  anchoredPosition_ = position;
  Push();
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Refuse(min, "anchor") || Refuse(max, "anchor")) return;
  Pull();
  if (min != anchorMin_ || max != anchorMax_) detail::MarkLayoutChanged();
  anchorMin_ = min;
  anchorMax_ = max;
  Push();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (Refuse(pivot, "pivot")) return;
  Pull();
  if (pivot != pivot_) detail::MarkLayoutChanged();
  pivot_ = pivot;
  Push();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
  if (Refuse(delta, "size")) return;
  Pull();
  if (delta != sizeDelta_) detail::MarkLayoutChanged();
  sizeDelta_ = delta;
  Push();
}

Vector2 RectTransform::size() const {
  Vector2 parent = parentRect() ? parentRect()->size() : Vector2(0.0f);
  return (anchorMax_ - anchorMin_) * parent + sizeDelta_;
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 parent = parentRect() ? parentRect()->size() : Vector2(0.0f);
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parent);
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const {
  WorldMatrix m = WorldMatrix::Of(transform());
  // A zero scale on an axis leaves no inverse; local stays untouched.
  if (std::abs(glm::determinant(m.linear)) < 1e-12f) return false;
  Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : Vector3(screen, 0.0f);
  world.z = m.translation.z;  // onto the element's plane
  Vector3 p = glm::inverse(m.linear) * (world - m.translation);
  local = Vector2(p);
  return true;
}

}  // namespace engine
