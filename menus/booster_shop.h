#pragma once
// The booster shop: one row per catalog booster, where a unit is bought or the
// booster upgraded to its next stage for coins.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/ui/scroll_rect.h"

namespace menus {

class UIBoosterItem;

class BoosterShop : public engine::Component {
 public:
  // Scene data.
  const engine::ObjectTemplate* UIBoosterPrefab = nullptr;
  engine::ObjectRef boosterPlace;
  engine::Ref<engine::ScrollRect> boosterScroll;

  std::vector<engine::Ref<UIBoosterItem>> uIBoosterItems;  // catalog order

  void InsializeUIBoosterItem();
  // Before the menu shows the panel: the amounts from the saved slots.
  void OpenBoosterPanel();

 protected:
  void Start() override;
};

}  // namespace menus
