#include "engine/ui/scale_to_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScaleToFit::Apply() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return;
  const Vector2 size = rect->size(), room = parent->size() - Vector2(2.0f * margin);
  float scale = 1.0f;
  if (size.x > 0.0f) scale = std::min(scale, room.x / size.x);
  if (size.y > 0.0f) scale = std::min(scale, room.y / size.y);
  scale = std::max(scale, 0.01f);
  const Vector3 current = transform().localScale();
  if (current.x != scale || current.y != scale) transform().SetLocalScale({scale, scale, current.z});
}

}  // namespace engine
