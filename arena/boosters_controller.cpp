#include "arena/boosters_controller.h"

namespace arena {

engine::Ref<BoostersController> BoostersController::Instance;

void BoostersController::Awake() { Instance = this; }

void BoostersController::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void BoostersController::ActivateBoosterIngame(int) {}

int BoostersController::GetScoreMultiplier() {
  BoostersController* c = Instance.get();
  return c && c->isScoreMultiplierBoosterEnabled ? scoreMultiplier : 1;
}

float BoostersController::GetExtraSpeed() {
  BoostersController* c = Instance.get();
  return c && c->isExtraSpeedBoosterEnabled ? extraSpeedAmount : 1.0f;
}

void IngameBoosterController::ApplyReposition() {}

}  // namespace arena
