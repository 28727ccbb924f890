#include "arena/magnet_collision_controller.h"

#include "arena/player_controller.h"
#include "arena/tags.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace arena {

void MagnetCollisionController::HandleContact(engine::GameObject& other) {
  if (!other.CompareTag(tags::kFood) && !other.CompareTag(tags::kGhostFood)) return;
  engine::GameObject* root = rootParent.get();
  if (!root || !root->CompareTag(tags::kPlayerHead)) return;
  if (auto* player = root->GetComponent<PlayerController>()) player->OnMagnetTriggerEnter(other);
}

void MagnetCollisionController::OnTriggerEnter(engine::Collider& other) { HandleContact(other.gameObject()); }

}  // namespace arena
