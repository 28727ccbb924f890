#include "arena/bot_sensor_controller.h"

#include "arena/bodypart_controller.h"
#include "arena/bot_controller.h"
#include "arena/heading.h"
#include "arena/tags.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace arena {

void BotSensorController::Start() { bot_ = transform().root().gameObject().GetComponent<BotController>(); }

void BotSensorController::Update() { ManageCollisions(); }

void BotSensorController::ManageCollisions() {
  engine::Transform& t = transform();
  engine::Vector3 direction = NormalizedOrZero(t.TransformDirection(engine::Vector3(1.0f, 0.0f, 0.0f)));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(t.position(), direction, hit, collisionDepth, engine::Layers::MaskOf(8))) {
    isTouchingAnything = false;
    collisionPoint = engine::Vector3(0.0f);
    return;
  }
  engine::Collider* collider = hit.collider.get();
  if (!collider) return;
  engine::GameObject& other = collider->gameObject();
  if (other.CompareTag(tags::kBotBody)) {
    auto* part = other.GetComponent<BodypartController>();
    if (part && part->owner.id() == t.root().gameObject().id()) return;  // its own body
  }
  isTouchingAnything = true;
  collisionPoint = hit.point;
  if (sensorID != 0) return;
  if (BotController* bot = bot_.get()) {
    bot->BotResetSpeedBoost();
    bot->botTargetPoint = bot->GetNewManeuverPosition(hit.point);
  }
}

}  // namespace arena
