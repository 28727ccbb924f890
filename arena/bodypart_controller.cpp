#include "arena/bodypart_controller.h"

#include "arena/snake.h"
#include "engine/core/game_object.h"

namespace arena {

void BodypartController::Bind(Snake& snake, engine::GameObject& followed, int index) {
  partIndex = index;
  owner = &snake.gameObject();
  target = &followed;
  ownerSnake = &snake;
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

}  // namespace arena
