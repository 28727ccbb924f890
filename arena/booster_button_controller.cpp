#include "arena/booster_button_controller.h"

#include <string>

#include "arena/boosters_controller.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "arena/sound_ids.h"
#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/render/sprite_library.h"

namespace arena {

void BoosterButtonController::Awake() { UpdateBoosterStatus(); }

void BoosterButtonController::OnEnable() {
  subscription_ = BoostersController::OnBoosterAmountUpdateAction.Add([this] { UpdateBoosterStatus(); }, this);
}

// The callback captures `this`, so it must not stay registered beyond the enabled time.
void BoosterButtonController::OnDisable() { BoostersController::OnBoosterAmountUpdateAction.Remove(subscription_); }

void BoosterButtonController::Initialize(const data::BoosterData& boosterData) {
  // Set before the refresh below, which looks up the stock by this type.
  boosterID = boosterData.boosterTypes;
  if (engine::Image* icon = boosterIcon.get()) icon->SetSprite(engine::Sprites::Load(boosterData.icon));
  UpdateBoosterStatus();
}

void BoosterButtonController::UpdateBoosterStatus() {
  availableAmount = data::GameData::GetBoosterByType(boosterID).amount;
  if (engine::Text* amount = amountUI.get()) amount->SetText(std::to_string(availableAmount));
  if (engine::Image* fill = boosterFillUI.get()) fill->SetFillAmount(0.0f);
  bool stocked = availableAmount > 0;
  MakeInteractable(stocked);
  if (engine::CanvasGroup* icon = boosterIconCanvasGroup.get()) icon->SetAlpha(stocked ? 1.0f : kEmptyIconAlpha);
}

bool BoosterButtonController::MatchTakesBoosters() {
  if (!BoostersController::canUseBoosters || !GameController::IsRunning()) return false;
  const PlayerController* player = GameController::mainPlayerController.get();
  return player && !player->isDying();
}

void BoosterButtonController::UseThisBooster() {
  // A refused click costs nothing: no sound, no unit, no save.
  if (availableAmount <= 0 || !MatchTakesBoosters()) return;
  PlaySound(SoundId::kBoosterButton, 1.0f);
  ConsumeBooster();
  if (BoostersController* boosters = BoostersController::Instance.get()) boosters->ActivateBoosterIngame(boosterID);
}

void BoosterButtonController::ConsumeBooster() {
  if (availableAmount <= 0) return;
  if (availableAmount == 1) MakeInteractable(false);
  --availableAmount;
  data::GameData::GetBoosterByType(boosterID).amount = availableAmount;
  data::SaveSystem::Instance().Save();
  UpdateBoosterStatus();
}

void BoosterButtonController::MakeInteractable(bool state) {
  if (engine::Button* button = buttonReference.get()) button->SetInteractable(state);
}

void BoosterButtonController::RunTimerUI(float remTime, float maxTime) {
  // 3 s left of 12 fill a quarter; a maximum of 0 shows an empty ring instead of dividing by zero.
  if (engine::Image* fill = boosterFillUI.get()) fill->SetFillAmount(maxTime > 0.0f ? remTime / maxTime : 0.0f);
}

}  // namespace arena
