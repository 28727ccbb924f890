#pragma once
// The wheel of fortune: once per cooldown a spin turns the wheel for 2 s, brings it
// to rest on a uniformly drawn slot of the 16, and shows the prize, taken once or
// doubled after a rewarded video. Booster prizes go to the saved stock, coins
// through the wallet.

#include <optional>
#include <string>
#include <vector>

#include "data/catalogs/wheel_catalog.h"
#include "data/date_time.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class WofController : public engine::Component {
 public:
  using WheelItemTypes = data::WheelItemTypes;
  using WheelItemData = data::WheelItemData;

  // They live for the whole run and are reset when a wheel is created.
  static engine::Ref<WofController> instance;
  static bool canSpinTheWheel;
  static int spinResult;
  static std::optional<WheelItemData> selectedItemData;
  static constexpr int totalWheelItems = 16;

  static constexpr const char* kSlotTag = "WheelItem";

  // Scene data.
  std::vector<WheelItemData> wheelItemDatas;  // indexed by WheelItemTypes
  engine::ObjectRef wheelBody;
  engine::Ref<engine::Animator> wheelAnimator;
  engine::Ref<engine::Animator> wheelIndicatorAnimator;
  engine::Ref<engine::Button> spinButtonUI;
  engine::ObjectRef spinButtonReadyLabel;
  engine::Ref<engine::Text> spinButtonNotreadyLabel;
  engine::ObjectRef ResultPanel;
  engine::Ref<engine::Image> resultIconUI;
  engine::Ref<engine::Text> resultValueUI;
  engine::Ref<engine::Text> resultDescriptionUI;
  int spinCooldownHours = 12;

  // Filled by the wheel: the slots in wheel order, and the cooldown timer.
  std::vector<engine::ObjectRef> wheelItems;
  float time = 0;
  float maxTime = 0;
  data::DateTime startTime;

  // Bound to the spin, receive and double buttons.
  void SpinTheWheel();
  void OnReciveReward();
  // The doubled prize closes the result panel once granted.
  void OnDubbleRewardClick();
  void CloseWheelResultPanel();

  WheelItemData GetItemDataByType(WheelItemTypes itemType) const;
  void SetTimerData();
  void UpdateSpinButton();
  void StopTheWheel();
  engine::Routine StopTheWheelCo(float from, float to);
  engine::Routine PlayWheelSpinSfxCo();
  engine::Routine PlayFinalWheelSpinSfxCo(float extraSpinData);
  void DisplaySpinResult();

  // The order of slot objects by name, every run of digits read as a number.
  static std::string SlotSortKey(const std::string& name);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // A prize is granted once per spin, whichever button took it.
  engine::Task<> ReciveReward(int factor);
  engine::Task<> ReceiveAndClose(int factor);
  // The type of the slot the last spin won; none before a spin.
  std::optional<WheelItemTypes> WonType() const;

  int grantedSlot_ = -1;  // the won slot whose prize has been taken since the last spin
};

}  // namespace menus
