/*
 * Update feeds the joystick's axes and the primary pointer's state into the steering vector, and
 * LateUpdate places this object from that vector and the head's position. Both do nothing unless a
 * match is running with a main player.
 */
#include "arena/joystick_position_controller.h"

#include "arena/game_controller.h"
#include "arena/joystick.h"
#include "arena/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"

namespace arena {

// Seeds both vectors with the same random direction, so there is a course to follow before the
// first touch.
void JoystickPositionController::OnEnable() {
  float x = engine::Random::Range(-0.5f, 0.5f);
  float y = engine::Random::Range(-0.5f, 0.5f);
  steering_.last = engine::Vector3(x, y, 0.0f);
  steering_.helper = engine::Vector2(x, y);
}

bool JoystickPositionController::Following() {
  return GameController::IsRunning() && GameController::mainPlayerController;
}

void JoystickPositionController::Update() {
  if (!Following()) return;
  IngameJoystick* joystick = ingameJoystick.get();
  engine::Vector2 input = joystick ? engine::Vector2(joystick->Horizontal(), joystick->Vertical()) : engine::Vector2(0.0f);
  steering_.Update(engine::Input::GetMouseButtonUp(0), engine::Input::GetMouseButton(0), input);
}

void JoystickPositionController::LateUpdate() {
  if (!Following()) return;
  engine::Vector3 head = GameController::mainPlayerController->transform().position();
  // A helper of (0, 1) puts the object 3 units above the head; shorter vectors put it nearer.
  transform().SetPosition(head + offset * engine::Vector3(steering_.helper, 0.0f));
}

}  // namespace arena
