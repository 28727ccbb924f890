#pragma once
// The skin shop: one tile per catalog skin; a tap previews the skin on the
// showcase snake, then selects it when owned or buys it through the coin wallet.
// It also offers a rewarded video for coins once an hour.

#include <functional>

#include "data/date_time.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text/text.h"

namespace menus {

class DemoSnake;
class ShopItemController;

class ShopController : public engine::Component {
 public:
  using PurchaseItemAction = std::function<void()>;

  static engine::Ref<ShopController> Instance;
  // Raised after a skin has been selected or bought; every enabled tile listens.
  static engine::Event<> OnPurchaseItem;

  static constexpr int rewardVideoCoin = 10;
  static constexpr float videoRewardCoolDownHours = 1;

  // Scene data.
  engine::Ref<DemoSnake> demoSnake;  // where skins are previewed
  const engine::ObjectTemplate* skinItemPrefab = nullptr;
  engine::ObjectRef content;
  engine::Ref<engine::Text> coinRewardVideoText;
  engine::Ref<engine::Button> coinRewardVideoButton;

  // The reward-video timer: seconds left, the seconds left at startTime.
  float time = 0;
  float maxTime = 0;
  bool canWachVideoReward = false;
  data::DateTime startTime;

  void IntializeSkinItem();
  // The tile's flags are those of its last refresh.
  engine::Task<> PurchaseItem(engine::Ref<ShopItemController> itemDetail);
  void OnRewardVideoCoin();
  void UpdateRewardVideoCoin();
  void UpdateRewardVideoCoinButton();
  void PreviewSelectedSnake(int skinID);
  // Back to the scene "Menu" (the "Skins" scene's way back).
  void LoadMenu();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Task<> OnRewarSuccess();
};

}  // namespace menus
