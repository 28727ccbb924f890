#include "arena/boosters_controller.h"

#include "arena/booster_button_controller.h"
#include "arena/camera_controller.h"
#include "arena/game_controller.h"
#include "arena/ingame_booster_controller.h"
#include "arena/player_controller.h"
#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/saturating.h"
#include "shell/init_manager.h"

namespace arena {

engine::Ref<BoostersController> BoostersController::Instance;
bool BoostersController::canUseBoosters = true;
engine::Event<> BoostersController::OnBoosterAmountUpdateAction;

namespace {

constexpr data::BoosterTypes kAllBoosters[] = {data::BoosterTypes::Unzoom, data::BoosterTypes::Magnet,
                                               data::BoosterTypes::ScoreMultiplier, data::BoosterTypes::ExtraSpeed,
                                               data::BoosterTypes::Shield};

// The routine is started on the camera rather than on this component, so the zoom belongs to the
// camera's lifetime. Without a camera the zoom is skipped and the booster's timer still runs.
void StartUnzoom(float from, float to) {
  if (CameraController* camera = CameraController::instance.get()) camera->StartCoroutine(camera->StartUnzoomCo(from, to));
}

bool LightMode() {
  GameController* controller = GameController::Instance.get();
  return controller && controller->canPlayerUseLight;
}

}  // namespace

void BoostersController::Awake() {
  for (BoosterTypes type : kAllBoosters) TimerOf(type).enabled = false;
  Instance = this;
  // Static, so it outlives a match: one left during the zoom back would otherwise hand a false
  // value to the next.
  canUseBoosters = true;
}

void BoostersController::OnDestroy() {
  // Cleared only while it still points here, so a newer controller that has already registered in
  // its Awake keeps its place.
  if (Instance.get() == this) Instance.Reset();
}

void BoostersController::Start() {
  // The app's catalog; a match started on its own brings its own.
  if (shell::InitManager* app = shell::InitManager::Instance.get())
    if (!app->boosterDatabase.boosterData.empty()) boosterDatabase = &app->boosterDatabase;
  // Returning here leaves the maximum times untouched. A booster started with a zero time would
  // apply its effect and undo it without waiting a frame.
  if (!boosterDatabase) {
    engine::Log::Error("The boosters have no catalog: none can run in this match");
    return;
  }
  // Read once: upgrades bought later count from the next match.
  for (BoosterTypes type : kAllBoosters)
    TimerOf(type).duration = boosterDatabase->GetCurrentBoosterStatByType(type, data::StatType::Time);

  engine::GameObject* bar = boostersContent.get();
  engine::GameObject* pickups = inGameBoosterParrent.get();
  for (const data::BoosterData& entry : boosterDatabase->boosterData) {
    if (boosterButtonPrefab) {
      engine::GameObject& made = engine::Instantiate(*boosterButtonPrefab, bar ? &bar->transform() : nullptr);
      if (auto* button = made.GetComponent<BoosterButtonController>()) {
        button->Initialize(entry);
        availableIngameBoosterButtons.push_back(button);
      }
    }
    int cooldown = engine::Random::Range(5, 10);
    if (inGameBoosterPrefab) {
      engine::GameObject& made = engine::Instantiate(*inGameBoosterPrefab, pickups ? &pickups->transform() : nullptr);
      if (auto* pickup = made.GetComponent<IngameBoosterController>()) pickup->Initialize(entry, cooldown);
    }
  }
}

// Hands out references to the three fields of one booster, so writing through a Timer changes the
// component itself, and a Timer kept across frames sees later changes. It must not outlive the
// component. Unzoom is served after the switch, which also gives the function a return on every
// path.
BoostersController::Timer BoostersController::TimerOf(BoosterTypes type) {
  switch (type) {
    case BoosterTypes::Magnet: return {isMagnetBoosterEnabled, magnetBoosterRemainingTime, magnetBoosterMaxTime};
    case BoosterTypes::ScoreMultiplier:
      return {isScoreMultiplierBoosterEnabled, scoreMultiplierBoosterRemainingTime, scoreMultiplierBoosterMaxTime};
    case BoosterTypes::ExtraSpeed:
      return {isExtraSpeedBoosterEnabled, extraSpeedBoosterRemainingTime, extraSpeedBoosterMaxTime};
    case BoosterTypes::Shield: return {isShieldBoosterEnabled, shieldBoosterRemainingTime, shieldBoosterMaxTime};
    case BoosterTypes::Unzoom: break;
  }
  return {isUnzoomBoosterEnabled, unzoomBoosterRemainingTime, unzoomBoosterMaxTime};
}

void BoostersController::ActivateBoosterIngame(BoosterTypes boosterType) {
  engine::Log::Info("Booster [#" + data::EnumName(boosterType) + "] is activated");
  switch (boosterType) {
    case BoosterTypes::Unzoom: UnzoomGameCamera(); break;
    case BoosterTypes::Magnet: EnableMagnetEffect(); break;
    case BoosterTypes::ScoreMultiplier: EnableScoreMultiplierBooster(); break;
    case BoosterTypes::ExtraSpeed: EnableExtraSpeedBooster(); break;
    case BoosterTypes::Shield: EnableShieldBooster(); break;
  }
}

void BoostersController::UnzoomGameCamera() { StartBooster(BoosterTypes::Unzoom); }
void BoostersController::EnableMagnetEffect() { StartBooster(BoosterTypes::Magnet); }
void BoostersController::EnableScoreMultiplierBooster() { StartBooster(BoosterTypes::ScoreMultiplier); }
void BoostersController::EnableExtraSpeedBooster() { StartBooster(BoosterTypes::ExtraSpeed); }
void BoostersController::EnableShieldBooster() { StartBooster(BoosterTypes::Shield); }

void BoostersController::StartBooster(BoosterTypes type) {
  Timer timer = TimerOf(type);
  // The time is replaced, not added: a 10 s magnet with 3 s left goes back to 10 s, not to 13 s.
  // The running BoosterCo reads the same field and simply waits longer.
  timer.remaining = timer.duration;
  // A second start only restores the full time: effects never stack.
  if (timer.enabled) return;
  // Raised before the routine starts, so a further start during the effect stops at the check
  // above.
  timer.enabled = true;
  StartCoroutine(BoosterCo(type));
}

engine::Routine BoostersController::BoosterCo(BoosterTypes type) {
  StartAction(type);
  Timer timer = TimerOf(type);
  BoosterButtonController* button = nullptr;
  for (const auto& b : availableIngameBoosterButtons)
    if (BoosterButtonController* found = b.get(); found && found->boosterID == type && !button) button = found;
  // Held as a Ref and resolved again each frame, because the button may be destroyed while the
  // routine waits. With no matching button the timer runs without a display.
  engine::Ref<BoosterButtonController> buttonRef = button;
  while (timer.remaining > 0.0f) {
    // The last pass can go below zero, and the button is given that value: 0.01 s left minus a
    // 0.02 s frame shows -0.01.
    timer.remaining -= engine::Time::deltaTime();
    if (BoosterButtonController* shown = buttonRef.get()) shown->RunTimerUI(timer.remaining, timer.duration);
    co_await engine::NextFrame();
  }
  EndAction(type);
}

void BoostersController::StartAction(BoosterTypes type) {
  PlayerController* player = GameController::mainPlayerController.get();
  switch (type) {
    case BoosterTypes::Unzoom:
      // The zoom runs from 0 to 6 here and from 6 to 0 in EndAction; change both together or the
      // camera will not return to where it began.
      StartUnzoom(0.0f, 6.0f);
      if (LightMode() && player)
        if (engine::GameObject* light = player->playerLight.get())
          light->transform().SetLocalScale(light->transform().localScale() * 2.0f);
      break;
    case BoosterTypes::Magnet:
      if (player) player->EnableMagnetCircle(true);
      break;
    case BoosterTypes::Shield:
      if (player) player->SetShieldActivate(true);
      break;
    case BoosterTypes::ScoreMultiplier:
    case BoosterTypes::ExtraSpeed: break;
  }
}

void BoostersController::EndAction(BoosterTypes type) {
  // Looked up again rather than kept from the start, as the player may have gone while the booster
  // ran.
  PlayerController* player = GameController::mainPlayerController.get();
  switch (type) {
    case BoosterTypes::Unzoom:
      // The flag stays set until the camera is back, so nothing restarts meanwhile.
      canUseBoosters = false;
      StartUnzoom(6.0f, 0.0f);
      if (LightMode() && player) player->ResetLight();
      // Unzoom leaves by its own return and skips the shared flag reset below; its flag falls only
      // in this delayed call.
      Invoke("EndUnzoomBoosterFlag", 2.0f, [this] { EndUnzoomBoosterFlag(); });
      return;
    case BoosterTypes::Magnet:
      if (player) player->EnableMagnetCircle(false);
      break;
    case BoosterTypes::Shield:
      if (player) player->SetShieldActivate(false);
      break;
    case BoosterTypes::ScoreMultiplier:
    case BoosterTypes::ExtraSpeed: break;
  }
  // Lowering the flag lets StartBooster launch a new routine, so it comes after the effect has
  // been undone.
  TimerOf(type).enabled = false;
}

void BoostersController::EndUnzoomBoosterFlag() {
  isUnzoomBoosterEnabled = false;
  canUseBoosters = true;
}

BoosterButtonController* BoostersController::GetBoosterButtonByType(BoosterTypes boosterTypes) const {
  for (const auto& ref : availableIngameBoosterButtons)
    if (BoosterButtonController* button = ref.get(); button && button->boosterID == boosterTypes) return button;
  engine::Log::Error("booster type=" + data::EnumName(boosterTypes) + " is not Avilable!!");
  return nullptr;
}

void BoostersController::IncreaseBoosterAmountByType(BoosterTypes boosterID, int amount) {
  data::BoosterSaveData& slot = data::GameData::GetBoosterByType(boosterID);
  engine::AddTo(slot.amount, amount);
  engine::Log::Info("Booster " + data::EnumName(boosterID) + " amount is now " + std::to_string(slot.amount));
  OnBoosterAmountUpdateAction.Raise();
}

void BoostersController::DisplayInitialBoostersAtStart() {
  if (engine::GameObject* bar = boostersContent.get()) bar->SetActive(true);
}

// Follows the enabled flag rather than the remaining time, so the factor returns to 1 when
// EndAction lowers the flag.
int BoostersController::GetScoreMultiplier() {
  BoostersController* c = Instance.get();
  return c && c->isScoreMultiplierBoosterEnabled ? scoreMultiplier : 1;
}

float BoostersController::GetExtraSpeed() {
  BoostersController* c = Instance.get();
  return c && c->isExtraSpeedBoosterEnabled ? extraSpeedAmount : 1.0f;
}

}  // namespace arena
