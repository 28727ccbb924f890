#pragma once
// The controller of the "Skins" scene, the skin shop on a scene of its own. Before
// the first frame it selects the saved language, shows the balance and gives the
// coin wallet the scene's counter, waiting overlay and flying-coin places; it takes
// them back when the scene goes. The shop's LoadMenu leads back to "Menu".

#include "engine/core/component.h"
#include "menus/coin_wallet.h"

namespace menus {

class SkinsSceneController : public engine::Component {
 public:
  // Scene data.
  CoinWalletViews walletViews;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace menus
