#pragma once
// The player's timed boosters. Until the booster buttons and pickups are built
// none ever runs, so the factors stay neutral.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class BoostersController : public engine::Component {
 public:
  static engine::Ref<BoostersController> Instance;

  static constexpr int scoreMultiplier = 2;
  static constexpr float extraSpeedAmount = 1.5f;
  bool isScoreMultiplierBoosterEnabled = false;
  bool isExtraSpeedBoosterEnabled = false;

  // Starts or refreshes a booster (a pickup's or a button's).
  void ActivateBoosterIngame(int boosterType);

  // The factors of the scene's controller: 1 without one.
  static int GetScoreMultiplier();
  static float GetExtraSpeed();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// An arena pickup that starts a booster when the player touches it.
class IngameBoosterController : public engine::Component {
 public:
  int boosterID = 0;
  int vfxID = 0;
  void ApplyReposition();
};

}  // namespace arena
