#pragma once
// One row of the booster shop: the booster's name and icon, the units owned, the
// buy price, the upgrade price of the saved stage and one mark per reached stage.

#include <vector>

#include "data/catalogs/booster_database.h"
#include "data/player_records.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class BoosterShop;

class UIBoosterItem : public engine::Component {
 public:
  // Template data.
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> itemNameText;
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Text> buyText;
  engine::Ref<engine::Text> upgradePriceText;
  engine::Ref<engine::Button> upgradeButton;
  std::vector<engine::ObjectRef> upgradeFillSlot;

  int buyPrice = 0;
  int upgradePrice = 0;
  data::BoosterData boosterData;
  // The saved slot of this row's booster, looked up in the live state at each use
  // (a restored backup replaces the state under the row).
  data::BoosterSaveData& boosterSaveData() const;

  void Initialize(const data::BoosterData& entry, BoosterShop& boosterShop);
  void SetData();
  void SetUpgradeSlot();
  void CheckUpgradeStage();
  void UpdateAmount();
  // Bound to the row's buttons; each runs on alone.
  void OnBuy();
  void OnUpgrade();

 private:
  engine::Task<> Buy();
  engine::Task<> Upgrade();
  int StageCount() const;
  int PriceAt(int stage) const;
  void ShowAmount();
};

}  // namespace menus
