#pragma once
// The magnet circle around the player's head: food it touches is eaten by the
// player, flying in from the circle's edge.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class MagnetCollisionController : public engine::Component {
 public:
  engine::ObjectRef rootParent;  // the player's head object

  // Food and ghost food go to the player's contact handler; anything else is ignored.
  void HandleContact(engine::GameObject& other);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace arena
