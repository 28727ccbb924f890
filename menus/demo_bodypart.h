#pragma once
// One body part of the showcase snake: after every frame's updates its height moves
// smoothly towards the height of the part before it (or the head); x and z stay.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace menus {

class DemoBodypart : public engine::Component {
 public:
  static constexpr float kSmoothTime = 0.1f;

  int partIndex = 0;
  engine::ObjectRef owner;   // the snake
  engine::ObjectRef target;  // followed: the part before, or the head
  engine::Ref<engine::SpriteRenderer> bodyShape;

  void DelayedFollow();

 protected:
  void LateUpdate() override { DelayedFollow(); }

 private:
  float velY = 0.0f;
};

}  // namespace menus
