#include "menus/shop_controller.h"

#include "api/game_log_events.h"
#include "data/save_system.h"
#include "data/skin_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/panel_services.h"
#include "menus/shop_item_controller.h"
#include "menus/shop_sound_ids.h"

namespace menus {

engine::Ref<ShopController> ShopController::Instance;
engine::Event<> ShopController::OnPurchaseItem;

void ShopController::Awake() {
  canWachVideoReward = false;
  // Tiles reach the shop through Instance, so it is set here, ahead of the Start that builds them.
  Instance = this;
}

void ShopController::Start() {
  IntializeSkinItem();
  UpdateRewardVideoCoin();
  UpdateRewardVideoCoinButton();
}

void ShopController::IntializeSkinItem() {
  data::SkinManager* skins = data::SkinManager::Instance();
  if (!skins || !skinItemPrefab || !content) {
    engine::Log::Error("The skin shop has no skin catalog or no tile template");
    return;
  }
  // The catalog position becomes the skin ID kept in the save, so reordering the catalog would
  // change which skins a player owns.
  for (size_t i = 0; i < skins->characterSkin.size(); ++i) {
    engine::GameObject& tile = engine::Instantiate(*skinItemPrefab, &content->transform());
    if (auto* item = tile.GetComponent<ShopItemController>())
      item->Initialize(skins->characterSkin[i], static_cast<int>(i));
  }
}

engine::Task<> ShopController::PurchaseItem(engine::Ref<ShopItemController> itemDetail) {
  if (!itemDetail) co_return;
  engine::Ref<ShopController> self(this);
  // Copied before the await because the tile may be gone when the wallet answers.
  const int itemID = itemDetail->itemID;
  const int itemPrice = itemDetail->itemPrice;
  const bool isPurchased = itemDetail->isPurchased;
  auto flag = [](bool value) { return value ? "True" : "False"; };
  engine::Log::Info("Purchase command received: ItemID: " + std::to_string(itemID) +
                    "\r\nItemPrice: " + std::to_string(itemPrice) + "\r\nItemIsPurchased: " + flag(isPurchased) +
                    "\r\nItemIsSelected: " + flag(itemDetail->isSelected));
  PanelServices& services = Services();
  // Comes before the ownership and balance checks, so a skin the player cannot afford is still
  // previewed.
  PreviewSelectedSnake(itemID);

  data::GameData& state = data::SaveSystem::Instance().gameData();
  if (isPurchased) {
    state.GetGameDatabase().skinId = itemID;
    data::SaveSystem::Instance().Save();
    OnPurchaseItem.Raise();
    if (demoSnake) demoSnake->skinID = itemID;
    services.playSfx(ShopSounds::kClick, 1);
    api::GameLogEvent event = api::GameLogEvents::SkinSnakeChoose(itemID);
    services.insertGameLog(event.title, event.description);
    co_return;
  }
  // Spares the wallet a call that the balance cannot cover; past this point the wallet still
  // decides through paid.
  if (state.GetProfile().coin < itemPrice) {
    engine::Log::Info("Not enough coin to purchase this item.");
    services.playSfx(ShopSounds::kTooFewCoins, 1);
    co_return;
  }
  bool paid = co_await services.updateCoin(-itemPrice, false);
  if (!paid) co_return;
  // The state may have been replaced while the backend answered: look it up again.
  data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
  game.skinPurchaseId.Add(itemID);
  game.skinId = itemID;
  data::SaveSystem::Instance().Save();
  Services().playSfx(ShopSounds::kSkinBought, 1);
  // Raised after the save state has changed, because the tiles recompute their look from it.
  OnPurchaseItem.Raise();
  if (self && self->demoSnake) self->demoSnake->skinID = itemID;
}

// lastRewardVideoTime holds the end of the cool-down, not the moment of the last video. An end one
// hour ahead gives 3600 and keeps the offer locked; a past one gives a negative number and opens
// it. Exactly 0 still counts as locked.
void ShopController::UpdateRewardVideoCoin() {
  startTime = Services().utcNow();
  const data::DateTime next = data::SaveSystem::Instance().gameData().GetGameDatabase().lastRewardVideoTime;
  time = maxTime = static_cast<float>(SecondsBetween(startTime, next));
  canWachVideoReward = time < 0;
}

void ShopController::UpdateRewardVideoCoinButton() {
  if (!canWachVideoReward) {
    if (coinRewardVideoButton) coinRewardVideoButton->SetEnabled(false);
    return;
  }
  if (coinRewardVideoText) coinRewardVideoText->SetText(std::to_string(rewardVideoCoin));
  if (coinRewardVideoButton) coinRewardVideoButton->SetEnabled(true);
}

void ShopController::Update() {
  if (canWachVideoReward) return;
  if (time >= 0) {
    // Measured from the clock rather than summed per frame, so skipped frames cause no drift: with
    // maxTime 3600 and 600 seconds gone, 3000 remain.
    time = maxTime - static_cast<float>(SecondsBetween(startTime, Services().utcNow()));
    if (coinRewardVideoText) coinRewardVideoText->SetText(MenuManager::ConvertSecondsToTimeString(time));
  } else {
    canWachVideoReward = true;
    UpdateRewardVideoCoinButton();
  }
}

void ShopController::OnRewardVideoCoin() {
  Services().playSfx(ShopSounds::kClick, 1);
  engine::Ref<ShopController> self(this);
  Services().loadRewardedAd([self] {
    if (self) self->OnRewarSuccess().Forget();
  });
}

engine::Task<> ShopController::OnRewarSuccess() {
  // The cooldown is on file and the button off before the wallet is awaited: the
  // backend may take its whole time-out, and the coins are already credited.
  data::SaveSystem& save = data::SaveSystem::Instance();
  save.gameData().GetGameDatabase().lastRewardVideoTime =
      Services().utcNow().AddSeconds(static_cast<double>(videoRewardCoolDownHours) * 3600.0);
  save.Save();
  UpdateRewardVideoCoin();
  UpdateRewardVideoCoinButton();
  co_await Services().updateCoin(rewardVideoCoin, true);
  api::GameLogEvent event = api::GameLogEvents::AdRewardVideo(rewardVideoCoin);
  Services().insertGameLog(event.title, event.description);
}

void ShopController::PreviewSelectedSnake(int skinID) {
  if (demoSnake) demoSnake->PreviewSkin(skinID);
}

void ShopController::LoadMenu() {
  Services().playSfx(ShopSounds::kClick, 1);
  engine::Engine::Current().scenes().LoadScene("Menu");
}

}  // namespace menus
