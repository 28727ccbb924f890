#pragma once
// One booster's button on the match's screen: shows the saved stock and the running
// timer, and spends one unit to start the booster.

#include "data/catalogs/booster_database.h"
#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace arena {

class BoosterButtonController : public engine::Component {
 public:
  static constexpr float kEmptyIconAlpha = 0.3f;

  data::BoosterTypes boosterID = data::BoosterTypes::Unzoom;
  int availableAmount = 0;

  // Template data.
  engine::Ref<engine::Image> boosterIcon;
  engine::Ref<engine::Button> buttonReference;  // its click is bound to UseThisBooster
  engine::Ref<engine::CanvasGroup> parentCanvasGroup;
  engine::Ref<engine::CanvasGroup> boosterIconCanvasGroup;
  engine::Ref<engine::Text> amountUI;
  engine::Ref<engine::Image> boosterFillUI;

  void Initialize(const data::BoosterData& boosterData);
  // Reads the saved stock and shows it; an empty stock disables the button.
  void UpdateBoosterStatus();
  // Spends a unit and starts the booster, only while the match runs, the player's
  // snake lives, no unzoom is closing and the stock is not empty.
  void UseThisBooster();
  // One unit less, saved at once; an empty stock stays at 0.
  void ConsumeBooster();
  void MakeInteractable(bool state);
  void RunTimerUI(float remTime, float maxTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool MatchTakesBoosters();

  uint64_t subscription_ = 0;
};

}  // namespace arena
