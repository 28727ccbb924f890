#pragma once
// A bot's obstacle sensor: a ray cast ahead every frame against the snake layer.
// The steering sensor (id 0) makes its bot end any boost and turn back.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace arena {

class BotController;

class BotSensorController : public engine::Component {
 public:
  float collisionDepth = 6.5f;  // template data: the ray's length
  int sensorID = 0;             // template data
  bool isTouchingAnything = false;
  engine::Vector3 collisionPoint{0.0f};

  void ManageCollisions();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<BotController> bot_;
};

}  // namespace arena
