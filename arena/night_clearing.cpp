#include "arena/night_clearing.h"

#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "engine/core/game_object.h"

namespace arena {

void NightClearing::LateUpdate() {
  const PlayerController* player = GameController::mainPlayerController.get();
  const engine::GameObject* light = player ? player->playerLight.get() : nullptr;
  if (!light) return;
  const float scale = light->transform().localScale().x / PlayerController::defaultLightRadius.x;
  if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace arena
