#pragma once
// One tile of the skin shop: the skin's head, its price, and a button that reads
// buy, select or selected from the saved state.

#include <array>

#include "data/catalogs/skin_catalog.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class ShopItemController : public engine::Component {
 public:
  // Template data.
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> itemPriceUI;
  engine::Ref<engine::Button> itemButtonUI;
  engine::Ref<engine::Text> itemButtonTextUI;
  engine::ObjectRef buyBlockCoinIcon;
  std::array<engine::SpritePtr, 3> buttonSprites;  // [0] buy, [1] select, [2] selected

  bool isPurchased = false;
  bool isSelected = false;
  int itemID = 0;
  int itemPrice = 0;

  void Initialize(const data::CharacterSkin& characterSkin, int skinId);
  void CheckItemStatus();
  // Bound to the tile's button.
  void OnPurchase();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  uint64_t subscription_ = 0;
};

}  // namespace menus
