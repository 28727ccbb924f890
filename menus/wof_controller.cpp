#include "menus/wof_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "api/game_log_events.h"
#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/math/saturating.h"
#include "engine/render/sprite_library.h"
#include "menus/menu_manager.h"
#include "menus/panel_services.h"
#include "menus/shop_sound_ids.h"
#include "menus/wof_item_controller.h"

namespace menus {

engine::Ref<WofController> WofController::instance;
bool WofController::canSpinTheWheel = false;
int WofController::spinResult = -1;
std::optional<WofController::WheelItemData> WofController::selectedItemData;

namespace {
constexpr float kSpinSeconds = 2;
// A full turn of 360 degrees shared by 16 slots; slot 4 rests at -90.
constexpr float kDegreesPerSlot = -22.5f;
}  // namespace

// Pads every run of digits to four places so that plain text comparison follows the numbers:
// "Slot2" becomes "Slot0002" and sorts before "Slot0010", while unpadded "Slot10" would come
// first. Runs of four or more digits stay as they are.
std::string WofController::SlotSortKey(const std::string& name) {
  std::string key;
  for (size_t i = 0; i < name.size();) {
    // Without the cast a non-ASCII byte could be a negative char, for which isdigit is undefined.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
      key += name[i++];
      continue;
    }
    size_t end = i;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end - i < 4) key.append(4 - (end - i), '0');
    key.append(name, i, end - i);
    i = end;
  }
  return key;
}

void WofController::Awake() {
  instance = this;
  canSpinTheWheel = false;
  spinResult = -1;
  if (ResultPanel) ResultPanel->SetActive(false);
  selectedItemData.reset();

  std::vector<engine::GameObject*> slots = engine::FindGameObjectsWithTag(kSlotTag);
  std::vector<std::pair<std::string, engine::GameObject*>> keyed;
  for (engine::GameObject* slot : slots)
    if (slot->activeInHierarchy()) keyed.emplace_back(SlotSortKey(slot->name()), slot);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  wheelItems.clear();
  for (const auto& [key, slot] : keyed) wheelItems.emplace_back(slot);
  // A wrong count is only logged. With too few slots a draw can fall past the end of the list, and
  // WonType then reports no prize.
  if (wheelItems.size() != static_cast<size_t>(totalWheelItems))
    engine::Log::Error("The wheel has " + std::to_string(wheelItems.size()) + " slots instead of " +
                       std::to_string(totalWheelItems));
}

void WofController::Start() { SetTimerData(); }

WofController::WheelItemData WofController::GetItemDataByType(WheelItemTypes itemType) const {
  size_t index = static_cast<size_t>(itemType);
  // A negative type converts to a huge index, so this one test covers both ends.
  if (index >= wheelItemDatas.size()) {
    engine::Log::Error("No wheel prize record for " + data::EnumName(itemType));
    return {};
  }
  const WheelItemData& record = wheelItemDatas[index];
  return {record.wheelItemIcon, record.wheelItemValue, record.wheelItemDescription};
}

// Despite its name, lastSpinTime holds the moment the next spin opens, so the difference is the
// wait still left: 43200 s right after a spin with a 12 hour cooldown. A moment already past gives
// a negative time, which Update turns into a ready button.
void WofController::SetTimerData() {
  startTime = Services().utcNow();
  const data::DateTime next = data::SaveSystem::Instance().gameData().GetGameDatabase().lastSpinTime;
  time = maxTime = static_cast<float>(SecondsBetween(startTime, next));
  if (time > 0) canSpinTheWheel = false;
  UpdateSpinButton();
}

void WofController::UpdateSpinButton() {
  if (spinButtonUI) spinButtonUI->SetEnabled(canSpinTheWheel);
  if (spinButtonReadyLabel) spinButtonReadyLabel->SetActive(canSpinTheWheel);
  if (spinButtonNotreadyLabel) spinButtonNotreadyLabel->gameObject().SetActive(!canSpinTheWheel);
}

void WofController::Update() {
  if (canSpinTheWheel) return;
  if (time < 0) {
    canSpinTheWheel = true;
    UpdateSpinButton();
    return;
  }
  // Recomputed from the clock instead of summed from frame times, so slow frames cause no drift: a
  // wait of 100 s with 30 s gone shows 70.
  time = maxTime - static_cast<float>(SecondsBetween(startTime, Services().utcNow()));
  if (spinButtonNotreadyLabel) spinButtonNotreadyLabel->SetText(MenuManager::ConvertSecondsToTimeString(time));
}

// The result is empty before the first spin, for an index past the slot list, for a slot that no
// longer exists and for one without its item component.
std::optional<WofController::WheelItemTypes> WofController::WonType() const {
  if (spinResult < 0 || static_cast<size_t>(spinResult) >= wheelItems.size()) return std::nullopt;
  engine::GameObject* slot = wheelItems[static_cast<size_t>(spinResult)].get();
  auto* item = slot ? slot->GetComponent<WofItemController>() : nullptr;
  if (!item) return std::nullopt;
  return item->itemType;
}

void WofController::SpinTheWheel() {
  if (!canSpinTheWheel) return;
  canSpinTheWheel = false;
  // Cleared on each spin; otherwise winning the same slot twice in a row would pay only once.
  grantedSlot_ = -1;
  Services().playSfx(ShopSounds::kClick, 1);
  data::SaveSystem& save = data::SaveSystem::Instance();
  // Stored and saved before the wheel turns, so leaving during the animation does not give the
  // spin back. SetTimerData reads this value and must come after it.
  save.gameData().GetGameDatabase().lastSpinTime =
      Services().utcNow().AddSeconds(static_cast<double>(spinCooldownHours) * 3600.0);
  save.Save();
  SetTimerData();
  if (wheelAnimator) {
    wheelAnimator->SetEnabled(true);
    wheelAnimator->Play("WheelFakeRotation", 0);
  }
  StartCoroutine(PlayWheelSpinSfxCo());
  if (wheelIndicatorAnimator) {
    wheelIndicatorAnimator->SetSpeed(1);
    wheelIndicatorAnimator->Play("WheelIndicatorPivot");
  }
  spinResult = engine::Random::Range(0, totalWheelItems);
  engine::Log::Info("SpinResult: " + std::to_string(spinResult));
  std::optional<WheelItemTypes> won = WonType();
  if (won)
    selectedItemData = GetItemDataByType(*won);
  else
    selectedItemData.reset();
  Invoke("StopTheWheel", kSpinSeconds, [this] { StopTheWheel(); });
}

void WofController::StopTheWheel() {
  const float target = static_cast<float>(spinResult) * kDegreesPerSlot;
  engine::Log::Info("targetAngle: " + std::to_string(target));
  StartCoroutine(StopTheWheelCo(0, target));
}

// Progress grows by `speed` per second, so the turn takes about 1 s whatever the angle; slot 0 has
// no angle to cover and finishes in about 0.1 s. The angle also sets the indicator speed and the
// ticks: slot 4 gives 91 / 360 = 0.25, while slot 1 gives 0.07 and is raised to 0.15.
engine::Routine WofController::StopTheWheelCo(float from, float to) {
  const float speed = to == 0 ? 10.0f : 1.0f;
  const float extraSpin = to == 0 ? 0.0f : std::max(std::abs(to - 1) / 360.0f, 0.15f);
  if (wheelIndicatorAnimator) wheelIndicatorAnimator->SetSpeed(extraSpin);
  // Switched off before the angle is set, so that the spin animation does not compete for the
  // rotation.
  if (wheelAnimator) wheelAnimator->SetEnabled(false);
  StartCoroutine(PlayFinalWheelSpinSfxCo(extraSpin));
  float progress = 0;
  while (true) {
    progress += engine::Time::deltaTime() * speed;
    // The last step usually overshoots 1; the clamp brings the wheel to rest exactly on the target
    // angle.
    if (wheelBody)
      wheelBody->transform().SetLocalEulerAngles({0, 0, from + (to - from) * engine::Mathf::Clamp01(progress)});
    co_await engine::NextFrame();
    if (progress >= 1) {
      if (wheelIndicatorAnimator) wheelIndicatorAnimator->Play("Idle");
      DisplaySpinResult();
      co_return;
    }
  }
}

// 20 ticks at 0.1 s fill the 2 s of kSpinSeconds; a change to one calls for the other.
engine::Routine WofController::PlayWheelSpinSfxCo() {
  for (int i = 0; i < 20; ++i) {
    Services().playSfx(ShopSounds::kWheelTick, 1);
    co_await engine::WaitForSeconds(0.1);
  }
}

// A longer turn ticks more often and faster: slot 15 gives 0.94, so 9 ticks about 0.11 s apart,
// while the minimum of 0.15 gives a single tick after 0.66 s. Slot 0 is silent.
engine::Routine WofController::PlayFinalWheelSpinSfxCo(float extraSpinData) {
  const int ticks = static_cast<int>(extraSpinData * 10);
  for (int i = 0; i < ticks; ++i) {
    co_await engine::WaitForSeconds(1.0 / ((static_cast<double>(extraSpinData) + 0.001) * 10.0));
    Services().playSfx(ShopSounds::kWheelTick, 1);
  }
}

void WofController::DisplaySpinResult() {
  if (ResultPanel) {
    ResultPanel->SetActive(true);
    if (auto* animator = ResultPanel->GetComponent<engine::Animator>()) animator->Play("PopIn");
  }
  // A draw without a valid slot shows an empty record.
  const WheelItemData prize = selectedItemData.value_or(WheelItemData{});
  if (resultIconUI) resultIconUI->SetSprite(engine::Sprites::Load(prize.wheelItemIcon));
  if (resultValueUI) resultValueUI->SetText("x" + std::to_string(prize.wheelItemValue));
  if (resultDescriptionUI) resultDescriptionUI->SetText(Services().localized(prize.wheelItemDescription));
  Services().playSfx(ShopSounds::kPrizeShown, 1);
}

void WofController::CloseWheelResultPanel() {
  if (ResultPanel) ResultPanel->SetActive(false);
}

void WofController::OnReciveReward() { ReceiveAndClose(1).Forget(); }

engine::Task<> WofController::ReceiveAndClose(int factor) {
  engine::Ref<WofController> self(this);
  co_await ReciveReward(factor);
  if (self) self->CloseWheelResultPanel();
}

void WofController::OnDubbleRewardClick() {
  // The video may end after the wheel is gone, so the callback holds a handle and checks it.
  engine::Ref<WofController> self(this);
  Services().loadRewardedAd([self] {
    if (self) self->ReceiveAndClose(2).Forget();
  });
}

engine::Task<> WofController::ReciveReward(int factor) {
  const std::optional<WheelItemTypes> won = WonType();
  if (!won) {
    engine::Log::Error("No spin has been won to receive");
    co_return;
  }
  if (grantedSlot_ == spinResult) {
    engine::Log::Warning("The prize of this spin has already been taken");
    co_return;
  }
  grantedSlot_ = spinResult;
  const WheelItemTypes type = *won;
  const int t = static_cast<int>(type);
  const int value =
      static_cast<size_t>(t) < wheelItemDatas.size() ? wheelItemDatas[static_cast<size_t>(t)].wheelItemValue : 0;
  const int prize = engine::SaturatingMultiply(value, factor);
  if (t >= 0 && t <= 4) {
    engine::AddTo(data::GameData::GetBoosterByType(static_cast<data::BoosterTypes>(t)).amount, prize);
  } else if (t >= 5 && t <= 7) {
    co_await Services().updateCoin(prize, true);
  }
  api::GameLogEvent event = api::GameLogEvents::WheelOfFortuneReward(data::EnumName(type), value, factor);
  Services().insertGameLog(event.title, event.description);
  data::SaveSystem::Instance().Save();
  engine::Log::Info("Prize detail: " + data::EnumName(type) + " / " + std::to_string(prize));
}

}  // namespace menus
