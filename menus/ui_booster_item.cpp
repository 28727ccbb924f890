#include "menus/ui_booster_item.h"

#include "api/game_log_events.h"
#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/math/saturating.h"
#include "engine/render/sprite_library.h"
#include "menus/panel_services.h"
#include "menus/shop_sound_ids.h"

namespace menus {

data::BoosterSaveData& UIBoosterItem::boosterSaveData() const {
  return data::GameData::GetBoosterByType(boosterData.boosterTypes);
}

void UIBoosterItem::Initialize(const data::BoosterData& entry, BoosterShop& /*boosterShop*/) {
  boosterData = entry;
  SetData();
}

// The first stat row stands for all of them, so every row is expected to have the same number of
// stages.
int UIBoosterItem::StageCount() const {
  const auto& rows = boosterData.stats.statInfo;
  return rows.empty() ? 0 : static_cast<int>(rows.front().statAmounts.size());
}

int UIBoosterItem::PriceAt(int stage) const {
  return static_cast<int>(boosterData.stats.GetStatAmount(data::StatType::Time, stage).price);
}

void UIBoosterItem::ShowAmount() {
  if (amountText) amountText->SetText(std::to_string(boosterSaveData().amount) + "X");
}

void UIBoosterItem::SetData() {
  if (iconImage) iconImage->SetSprite(engine::Sprites::Load(boosterData.icon));
  if (itemNameText) itemNameText->SetText(Services().localized(boosterData.key));
  ShowAmount();
  buyPrice = boosterData.buyPrice;
  upgradePrice = PriceAt(boosterSaveData().upgradeStage);
  if (buyText) buyText->SetText(std::to_string(buyPrice));
  if (upgradePriceText) upgradePriceText->SetText(std::to_string(upgradePrice));
  SetUpgradeSlot();
  CheckUpgradeStage();
}

// Marks are only switched on, never off: stage 3 with five marks lights marks 0 to 2.
void UIBoosterItem::SetUpgradeSlot() {
  const int stage = boosterSaveData().upgradeStage;
  for (int i = 0; i < stage && i < static_cast<int>(upgradeFillSlot.size()); ++i)
    if (upgradeFillSlot[static_cast<size_t>(i)]) upgradeFillSlot[static_cast<size_t>(i)]->SetActive(true);
}

void UIBoosterItem::CheckUpgradeStage() {
  // Stages count from 0, so with five stages the button disappears at stage 4. A booster without
  // stats has a count of 0 and loses the button at once.
  if (boosterSaveData().upgradeStage >= StageCount() - 1 && upgradeButton) upgradeButton->gameObject().SetActive(false);
}

void UIBoosterItem::UpdateAmount() { ShowAmount(); }

void UIBoosterItem::OnBuy() {
  Services().playSfx(ShopSounds::kClick, 1);
  Buy().Forget();
}

void UIBoosterItem::OnUpgrade() {
  Services().playSfx(ShopSounds::kClick, 1);
  Upgrade().Forget();
}

namespace {

// A refusal has side effects: it shows a toast and opens the shop panel. Passing this test is not
// yet a payment; the result of updateCoin decides that.
bool Affordable(int price) {
  if (data::SaveSystem::Instance().gameData().GetProfile().coin >= price) return true;
  PanelServices& services = Services();
  services.showToast(services.localized("coin_notenough"), 2, true);
  services.displayShopPanel();
  return false;
}

}  // namespace

engine::Task<> UIBoosterItem::Buy() {
  if (!Affordable(boosterData.buyPrice)) co_return;
  engine::Ref<UIBoosterItem> self(this);
  const data::BoosterTypes type = boosterData.boosterTypes;
  if (!co_await Services().updateCoin(-buyPrice, false)) co_return;
  data::BoosterSaveData& slot = data::GameData::GetBoosterByType(type);
  engine::AddTo(slot.amount, 1);
  data::SaveSystem::Instance().Save();
  if (self) self->ShowAmount();
  api::GameLogEvent event = api::GameLogEvents::BoosterBuy(type, slot.amount);
  Services().insertGameLog(event.title, event.description);
}

engine::Task<> UIBoosterItem::Upgrade() {
  if (!Affordable(upgradePrice)) co_return;
  engine::Ref<UIBoosterItem> self(this);
  const data::BoosterTypes type = boosterData.boosterTypes;
  if (!co_await Services().updateCoin(-upgradePrice, false)) co_return;
  data::BoosterSaveData& slot = data::GameData::GetBoosterByType(type);
  engine::AddTo(slot.upgradeStage, 1);
  data::SaveSystem::Instance().Save();
  if (self) {
    size_t mark = static_cast<size_t>(slot.upgradeStage - 1);
    if (mark < self->upgradeFillSlot.size() && self->upgradeFillSlot[mark])
      self->upgradeFillSlot[mark]->SetActive(true);
    self->upgradePrice = self->PriceAt(slot.upgradeStage);
    if (self->upgradePriceText) self->upgradePriceText->SetText(std::to_string(self->upgradePrice));
    self->CheckUpgradeStage();
  }
  api::GameLogEvent event = api::GameLogEvents::BoosterUpgrade(type, slot.upgradeStage);
  Services().insertGameLog(event.title, event.description);
}

}  // namespace menus
