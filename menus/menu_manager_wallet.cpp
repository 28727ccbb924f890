// The coin wallet of MenuManager and its flying-coin effect.

#include <exception>
#include <string>

#include "api/api_manager.h"
#include "api/toast_sink.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/saturating.h"
#include "engine/tween/transform_tweens.h"
#include "menus/menu_manager.h"

namespace menus {
namespace {

constexpr const char* kConnectionToast = "ارتباط با سرور برقرار نشد!";

int& Balance() { return data::SaveSystem::Instance().gameData().GetProfile().coin; }

// A backend operation that throws counts as a failure; without a backend client
// (a development run straight into the menu) nothing can be confirmed.
engine::Task<bool> Ask(engine::Task<bool> (api::ApiManager::*operation)(int) const, int amount) {
  api::ApiManager* api = api::ApiManager::Instance();
  if (!api) {
    engine::Log::Warning("No backend client: the coin change cannot be reported");
    co_return false;
  }
  try {
    co_return co_await (api->*operation)(amount);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Coin request failed: ") + e.what());
    co_return false;
  }
}

engine::Task<bool> ResendPending() {
  api::ApiManager* api = api::ApiManager::Instance();
  if (!api) co_return false;
  try {
    co_return co_await api->IncreaseRemindingCoin();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Coin request failed: ") + e.what());
    co_return false;
  }
}

}  // namespace

engine::Task<bool> MenuManager::UpdateCoin(int changeValue, bool useEffect) {
  // The menu may be gone when a request comes back (a scene load); the balance
  // still follows what the backend accepted, only the screen is left alone.
  engine::Ref<MenuManager> self(this);
  if (changeValue >= 1) {
    SetLoadingPanel(false);
    engine::AddTo(Balance(), changeValue);
    data::SaveSystem::Instance().Save();
    ShowBalance();
    if (useEffect) GetCoinEffect(changeValue);
    // A failed report stays pending in the backend client and is resent later.
    co_await Ask(&api::ApiManager::IncreaseCoin, changeValue);
    co_return true;
  }

  SetLoadingPanel(true);
  if (!co_await ResendPending()) {
    api::ShowToast(kConnectionToast, 2.0f, true);
    if (self) self->SetLoadingPanel(false);
    co_return false;
  }
  // A refused decrease has been toasted by the backend client.
  bool accepted = co_await Ask(&api::ApiManager::DecreaseCoin, -changeValue);
  if (self) self->SetLoadingPanel(false);
  if (!accepted) co_return false;
  engine::AddTo(Balance(), changeValue);
  data::SaveSystem::Instance().Save();
  if (self) {
    self->ShowBalance();
    if (useEffect) self->GetCoinEffect(changeValue);
  }
  co_return true;
}

void MenuManager::GetCoinEffect(int value) {
  if (!coinPrefab || !overlayPanel || !moneyPanel) {
    engine::Log::Warning("The flying coins have no template, parent or destination");
    return;
  }
  const int count = CoinEffectCount(value);
  for (int i = 0; i < count; ++i) {
    float x = engine::Random::Range(-3.0f, 3.0f);
    float y = engine::Random::Range(-3.0f, 3.0f);
    engine::GameObject& coin = engine::Instantiate(*coinPrefab, {x, y, 0.0f}, engine::kIdentityRotation,
                                                   &overlayPanel->transform());
    engine::ObjectRef flying(&coin);
    engine::Tweens::Move(coin.transform(), moneyPanel->transform().position(), engine::Random::Range(0.5f, 1.0f))
        .OnComplete([flying] {
          if (flying) engine::Destroy(*flying);
        });
  }
}

}  // namespace menus
