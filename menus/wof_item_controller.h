#pragma once
// One slot of the wheel (tagged "WheelItem"): shows the icon and the value of its
// prize type's record.

#include "data/catalogs/wheel_catalog.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class WofItemController : public engine::Component {
 public:
  // Scene data.
  data::WheelItemTypes itemType = data::WheelItemTypes::CoinPrize_10x;
  engine::Ref<engine::Image> itemIconUI;
  engine::Ref<engine::Text> itemValueUI;

  data::WheelItemData itemData;

  void UpdateItemState();

 protected:
  void Start() override;
};

}  // namespace menus
