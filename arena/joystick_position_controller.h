#pragma once
// The steering helper of a touch screen: an object tagged
// "JoystickPositionController", placed 3 times the joystick's direction away from
// the player's head. The player's snake turns towards it; with no finger down it
// keeps the last direction, so the snake holds its course.

#include "arena/joystick_math.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class IngameJoystick;

class JoystickPositionController : public engine::Component {
 public:
  static constexpr float joystickDeadZone = kJoystickHelperDeadZone;
  static constexpr float offset = kJoystickHelperOffset;
  engine::Ref<IngameJoystick> ingameJoystick;  // scene data

  engine::Vector2 joystickHelperPosInScene() const { return steering_.helper; }
  engine::Vector3 lastJoystickPos() const { return steering_.last; }

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static bool Following();
  JoystickSteering steering_;
};

}  // namespace arena
