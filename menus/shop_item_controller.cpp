/*
 * Shows one skin tile and passes its taps on to the shop. Initialize fills in the ID and price;
 * CheckItemStatus derives the tile's look from them and the saved game, at Start and when
 * OnPurchaseItem is raised while the tile is enabled. A tap changes nothing here directly: the
 * shop updates the save and raises the event, which brings the tile back to redraw itself.
 */
#include "menus/shop_item_controller.h"

#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_library.h"
#include "menus/panel_services.h"
#include "menus/shop_controller.h"

namespace menus {

void ShopItemController::Initialize(const data::CharacterSkin& characterSkin, int skinId) {
  if (itemIcon) itemIcon->SetSprite(engine::Sprites::Load(characterSkin.head));
  itemID = skinId;
  itemPrice = characterSkin.price;
}

void ShopItemController::OnEnable() {
  subscription_ = ShopController::OnPurchaseItem.Add([this] { CheckItemStatus(); }, this);
}

void ShopItemController::OnDisable() { ShopController::OnPurchaseItem.Remove(subscription_); }

void ShopItemController::Start() { CheckItemStatus(); }

void ShopItemController::CheckItemStatus() {
  const data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
  // A price of 0 makes a skin owned without a purchase entry.
  isPurchased = game.skinPurchaseId.Contains(itemID) || itemPrice == 0;
  isSelected = game.skinId == itemID;
  if (itemPriceUI) itemPriceUI->SetText(std::to_string(itemPrice));

  // Indexes both buttonSprites and kCaptions, so their orders must agree. Ownership is tested
  // first: a skin that is not owned gets 0 even if it is the saved skinId.
  const int look = !isPurchased ? 0 : isSelected ? 2 : 1;
  static constexpr const char* kCaptions[] = {"buy", "select", "selected"};
  if (itemButtonUI)
    if (auto* plate = dynamic_cast<engine::Image*>(itemButtonUI->targetGraphic()))
      plate->SetSprite(buttonSprites[look]);
  if (itemButtonTextUI) itemButtonTextUI->SetText(Services().localized(kCaptions[look]));
  if (itemPriceUI) itemPriceUI->gameObject().SetActive(!isPurchased);
  if (buyBlockCoinIcon) buyBlockCoinIcon->SetActive(!isPurchased);
}

void ShopItemController::OnPurchase() {
  if (ShopController::Instance) ShopController::Instance->PurchaseItem(this).Forget();
}

}  // namespace menus
