/*
 * Lets a segment trail its goal: x and y are damped with velocities kept from frame to frame, and
 * the rotation is blended part of the way. Bind sets up the links and Start looks up the snake
 * only if that link is missing. On destruction the segment has its snake forget it.
 */
#include "arena/bodypart_controller.h"

#include "arena/heading.h"
#include "arena/smooth_damp.h"
#include "arena/snake.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace arena {

void BodypartController::Bind(Snake& snake, engine::GameObject& followed, int index) {
  partIndex = index;
  owner = &snake.gameObject();
  target = &followed;
  ownerSnake = &snake;
  // A reused segment would otherwise start with the speed of its earlier use.
  velX = 0.0f;
  velY = 0.0f;
}

void BodypartController::Start() {
  if (!ownerSnake)
    if (engine::GameObject* o = owner.get()) ownerSnake = o->GetComponent<Snake>();
}

void BodypartController::OnDestroy() {
  if (Snake* snake = ownerSnake.get()) snake->ForgetSegment(*this);
}

bool IsPlainHolder(const engine::Transform* holder) {
  return holder && !holder->parent() && holder->localPosition() == engine::Vector3(0.0f) &&
         holder->localRotation() == engine::kIdentityRotation && holder->localScale() == engine::Vector3(1.0f);
}

engine::Transform& BodypartController::Follow(const engine::Transform& goal, bool plainHolder,
                                              const SmoothDampStep& step, float turn) {
  engine::Transform& t = transform();
  bool plain = plainHolder && t.parent();
  // The goal's local values can stand in for world ones only under the same holder. A goal with
  // another parent is read in world space, while the segment itself still uses the cheaper local
  // path.
  bool goalPlain = plain && goal.parent() == t.parent();
  engine::Vector3 position = plain ? t.localPosition() : t.position();
  engine::Vector3 goalPosition = goalPlain ? goal.localPosition() : goal.position();
  engine::Quaternion goalRotation = goalPlain ? goal.localRotation() : goal.rotation();
  position.x = step.Apply(position.x, goalPosition.x, velX);
  // z is left alone, so the segment keeps its own depth.
  position.y = step.Apply(position.y, goalPosition.y, velY);
  if (plain) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(Nlerp(t.localRotation(), goalRotation, turn));
  } else {
    t.SetPosition(position);
    t.SetRotation(Nlerp(t.rotation(), goalRotation, turn));
  }
  return t;
}

}  // namespace arena
