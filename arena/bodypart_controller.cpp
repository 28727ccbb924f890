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
  velX = 0.0f;
  velY = 0.0f;
}

void BodypartController::Start() {
  if (!ownerSnake)
    if (engine::GameObject* o = owner.get()) ownerSnake = o->GetComponent<Snake>();
}

void BodypartController::LateUpdate() {
  engine::GameObject* followed = target.get();
  Snake* snake = ownerSnake.get();
  if (!followed || !snake) return;
  float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  const engine::Transform& goal = followed->transform();
  engine::Vector3 position = t.position();
  engine::Vector3 goalPosition = goal.position();
  position.x = SmoothDamp(position.x, goalPosition.x, velX, snake->bodypartsFollowDelay, dt);
  position.y = SmoothDamp(position.y, goalPosition.y, velY, snake->bodypartsFollowDelay, dt);
  t.SetPosition(position);
  t.SetRotation(Nlerp(t.rotation(), goal.rotation(), engine::Mathf::Clamp01(dt * rotDump)));
}

}  // namespace arena
