/*
 * Keeps a food or pit skin button in step with the saved choice. A tap writes the button's ID into
 * the game state and raises OnSkinSelection; the buttons subscribed at that moment compare
 * themselves with the state again, so the old one drops its frame and the new one gains it without
 * either knowing the other.
 */
#include "menus/skin_button_controller.h"

#include "api/game_log_events.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "menus/panel_services.h"
#include "menus/shop_sound_ids.h"

namespace menus {

engine::Event<> SkinButtonController::OnSkinSelection;

std::string EnumName(SkinButtonController::SkinTypes type) {
  switch (type) {
    case SkinButtonController::SkinTypes::Food:
      return "Food";
    case SkinButtonController::SkinTypes::Pit:
      return "Pit";
  }
  // Reached only by a value outside the named types, which is then written as its number.
  return std::to_string(static_cast<int>(type));
}

void SkinButtonController::Awake() {
  if (buttonSelectFrame) buttonSelectFrame->SetActive(false);
}

void SkinButtonController::OnEnable() {
  subscription_ = OnSkinSelection.Add([this] { UpdateItemStatus(); }, this);
}

void SkinButtonController::OnDisable() { OnSkinSelection.Remove(subscription_); }

void SkinButtonController::Start() { UpdateItemStatus(); }

void SkinButtonController::Insialize(SkinTypes type, int skinId, engine::SpritePtr iconImage) {
  if (icon) icon->SetSprite(std::move(iconImage));
  skinType = type;
  skinButtonID = skinId;
}

void SkinButtonController::UpdateItemStatus() {
  const data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
  // Food and pit IDs are compared separately: a Food button with ID 3 matches foodSkinId 3, while
  // pilSkinId 3 leaves it unframed.
  const bool chosen = (skinType == SkinTypes::Food && skinButtonID == game.foodSkinId) ||
                      (skinType == SkinTypes::Pit && skinButtonID == game.pilSkinId);
  isSelected = chosen;
  if (buttonSelectFrame) buttonSelectFrame->SetActive(chosen);
  if (!chosen) return;
  // Runs on each refresh that finds the button chosen, the one at Start included, not just after a
  // tap.
  api::GameLogEvent event = api::GameLogEvents::SkinCustomizeChoose(EnumName(skinType), skinButtonID);
  Services().insertGameLog(event.title, event.description);
}

void SkinButtonController::SelectButton(engine::Ref<SkinButtonController> sbc) {
  Services().playSfx(ShopSounds::kClick, 1);
  // The argument only decides which button the log line names; the choice stored below is that of
  // this button.
  const SkinButtonController& named = sbc ? *sbc : *this;
  engine::Log::Info(EnumName(named.skinType) + " skin button selected: #" + std::to_string(named.skinButtonID));
  data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
  if (skinType == SkinTypes::Pit)
    game.pilSkinId = skinButtonID;
  else
    game.foodSkinId = skinButtonID;
  // Must follow the write above, since the listeners read the new IDs from the game state.
  OnSkinSelection.Raise();
}

}  // namespace menus
