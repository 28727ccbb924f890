#pragma once
// One body segment: it trails the segment ahead of it (or the head) with a
// critically damped lag and turns towards its rotation. Its snake moves all of its
// segments after the head has moved, from the head backwards (one pass over the
// body is much cheaper than a frame step per segment), and keeps the lag's
// velocity (see Snake::FollowBody).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class Snake;

class BodypartController final : public engine::Component {
 public:
  int partIndex = 0;            // the segment's index from the head
  engine::ObjectRef owner;      // the snake's head object
  engine::ObjectRef target;     // the segment ahead, or the head's visual for the first
  engine::Ref<Snake> ownerSnake;
  engine::Ref<engine::SpriteRenderer> bodyShape;  // template data: shows the skin's segment
  static constexpr float rotDump = 10.0f;

  // Binds a new or reused segment to its snake, at rest.
  void Bind(Snake& snake, engine::GameObject& followed, int index);

 protected:
  void Start() override;
  void OnDestroy() override;
};

// A holder at the scene's root with no offset, turn or scale.
bool IsPlainHolder(const engine::Transform* holder);

}  // namespace arena
