#pragma once
// The player's five timed boosters: the button bar and the arena pickups made from
// the booster catalog, the timers (scaled time, so they slow with the match's end),
// the effects on the player's snake and the factors its growth and speed read.
// Only the player's snake is affected.

#include <vector>

#include "data/catalogs/booster_database.h"
#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/core/routine.h"

namespace arena {

class BoosterButtonController;

class BoostersController : public engine::Component {
 public:
  using BoosterTypes = data::BoosterTypes;

  static engine::Ref<BoostersController> Instance;
  // False during the 2 s after an unzoom ends, while the camera zooms back.
  static bool canUseBoosters;
  // Raised after a stock change by the debug keys; enabled buttons refresh.
  static engine::Event<> OnBoosterAmountUpdateAction;

  static constexpr int scoreMultiplier = 2;
  static constexpr float extraSpeedAmount = 1.5f;

  // Scene data.
  const engine::ObjectTemplate* inGameBoosterPrefab = nullptr;
  engine::ObjectRef inGameBoosterParrent;
  engine::ObjectRef boostersContent;
  const engine::ObjectTemplate* boosterButtonPrefab = nullptr;
  // The catalog the boot manager holds; without one (a match started on its own),
  // the one the scene brings.
  const data::BoosterDatabase* boosterDatabase = nullptr;

  bool isUnzoomBoosterEnabled = false;
  float unzoomBoosterRemainingTime = 0.0f;
  float unzoomBoosterMaxTime = 0.0f;
  bool isMagnetBoosterEnabled = false;
  float magnetBoosterRemainingTime = 0.0f;
  float magnetBoosterMaxTime = 0.0f;
  bool isScoreMultiplierBoosterEnabled = false;
  float scoreMultiplierBoosterRemainingTime = 0.0f;
  float scoreMultiplierBoosterMaxTime = 0.0f;
  bool isExtraSpeedBoosterEnabled = false;
  float extraSpeedBoosterRemainingTime = 0.0f;
  float extraSpeedBoosterMaxTime = 0.0f;
  bool isShieldBoosterEnabled = false;
  float shieldBoosterRemainingTime = 0.0f;
  float shieldBoosterMaxTime = 0.0f;

  std::vector<engine::Ref<BoosterButtonController>> availableIngameBoosterButtons;

  // Starts a booster, or gives a running one its full time again.
  void ActivateBoosterIngame(BoosterTypes boosterType);
  BoosterButtonController* GetBoosterButtonByType(BoosterTypes boosterTypes) const;
  // Adds to the saved stock (unsaved) and refreshes the buttons.
  void IncreaseBoosterAmountByType(BoosterTypes boosterID, int amount);
  void DisplayInitialBoostersAtStart();

  void UnzoomGameCamera();
  void EnableMagnetEffect();
  void EnableScoreMultiplierBooster();
  void EnableExtraSpeedBooster();
  void EnableShieldBooster();
  void EndUnzoomBoosterFlag();

  // The factors of the scene's controller: 1 without one.
  static int GetScoreMultiplier();
  static float GetExtraSpeed();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Timer {
    bool& enabled;
    float& remaining;
    float& duration;
  };
  Timer TimerOf(BoosterTypes type);
  void StartBooster(BoosterTypes type);
  engine::Routine BoosterCo(BoosterTypes type);
  void StartAction(BoosterTypes type);
  void EndAction(BoosterTypes type);
};

}  // namespace arena
