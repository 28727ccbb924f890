#pragma once
// One body segment: it trails the segment ahead of it (or the head) with a
// critically damped lag and turns towards its rotation. Its snake moves all of its
// segments after the head has moved, from the head backwards (one pass over the
// body is much cheaper than a frame step per segment).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "arena/smooth_damp.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class Snake;

class BodypartController : public engine::Component {
 public:
  // The body pass reads these two each frame: first, beside the component's own fields.
  float velX = 0.0f;
  float velY = 0.0f;
  int partIndex = 0;            // the segment's index from the head
  engine::ObjectRef owner;      // the snake's head object
  engine::ObjectRef target;     // the segment ahead, or the head's visual for the first
  engine::Ref<Snake> ownerSnake;
  engine::Ref<engine::SpriteRenderer> bodyShape;  // template data: shows the skin's segment
  static constexpr float rotDump = 10.0f;

  // Binds a new or reused segment to its snake, at rest.
  void Bind(Snake& snake, engine::GameObject& followed, int index);

  // One frame's step towards `followed`, turning by `turn` of the way. With
  // `plainHolder` the segment's parent is known to sit at the origin unturned and
  // unscaled, so local values are world ones. Returns the segment's transform.
  engine::Transform& Follow(const engine::Transform& followed, bool plainHolder, const SmoothDampStep& step, float turn);

 protected:
  void Start() override;
  void OnDestroy() override;
};

// A holder at the scene's root with no offset, turn or scale.
bool IsPlainHolder(const engine::Transform* holder);

}  // namespace arena
