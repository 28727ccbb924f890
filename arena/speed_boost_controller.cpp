/*
 * Passes press and release of pointer button 0 to GameController's static boost switches;
 * releasing another button leaves the boost as it is.
 */
#include "arena/speed_boost_controller.h"

#include "arena/game_controller.h"

namespace arena {

void SpeedBoostController::OnPointerDown(const engine::PointerEventData& data) {
  if (data.button == 0) GameController::EnableSpeedBoostViaUI();
}

void SpeedBoostController::OnPointerUp(const engine::PointerEventData& data) {
  if (data.button == 0) GameController::DisableSpeedBoostViaUI();
}

}  // namespace arena
