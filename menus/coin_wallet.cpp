#include "menus/coin_wallet.h"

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

namespace menus::CoinWallet {
namespace {

constexpr const char* kConnectionToast = "ارتباط با سرور برقرار نشد!";

struct Registration {
  engine::Ref<engine::Component> owner;
  CoinWalletViews views;
};

Registration& Current() {
  static Registration registration;
  return registration;
}

// The views are looked up at each use: a scene may come or go while the backend answers.
const CoinWalletViews& Views() { return Current().views; }

// Adds a change to the saved balance, which stays within the 32-bit range.
void ChangeBalance(int changeValue) {
  int& coin = data::SaveSystem::Instance().gameData().GetProfile().coin;
  engine::AddTo(coin, changeValue);
  data::SaveSystem::Instance().Save();
}

void ShowBalance() {
  if (engine::Text* counter = Views().counter.get())
    counter->SetText(std::to_string(data::SaveSystem::Instance().gameData().GetProfile().coin));
}

// A backend operation that throws counts as a failure; without a backend client
// (a development run straight into a menu scene) nothing can be confirmed.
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

void Register(const engine::Component& owner, const CoinWalletViews& views) { Current() = {&owner, views}; }

void Unregister(const engine::Component& owner) {
  if (Current().owner == engine::Ref<engine::Component>(&owner)) Current() = {};
}

engine::Task<bool> UpdateCoin(int changeValue, bool useEffect) {
  if (changeValue >= 1) {
    SetLoadingPanel(false);
    ChangeBalance(changeValue);
    ShowBalance();
    if (useEffect) GetCoinEffect(changeValue);
    // A failed report stays pending in the backend client and is resent later.
    co_await Ask(&api::ApiManager::IncreaseCoin, changeValue);
    co_return true;
  }

  SetLoadingPanel(true);
  if (!co_await ResendPending()) {
    api::ShowToast(kConnectionToast, 2.0f, true);
    SetLoadingPanel(false);
    co_return false;
  }
  // A refused decrease has been toasted by the backend client.
  bool accepted = co_await Ask(&api::ApiManager::DecreaseCoin, -changeValue);
  SetLoadingPanel(false);
  if (!accepted) co_return false;
  ChangeBalance(changeValue);
  ShowBalance();
  if (useEffect) GetCoinEffect(changeValue);
  co_return true;
}

void SetLoadingPanel(bool shown) {
  if (engine::GameObject* panel = Views().loadingPanel.get()) panel->SetActive(shown);
}

void GetCoinEffect(int value) {
  const CoinWalletViews& views = Views();
  if (!views.coinPrefab || !views.effectParent || !views.effectTarget) {
    engine::Log::Warning("The flying coins have no template, parent or destination");
    return;
  }
  const int count = CoinEffectCount(value);
  for (int i = 0; i < count; ++i) {
    float x = engine::Random::Range(-3.0f, 3.0f);
    float y = engine::Random::Range(-3.0f, 3.0f);
    engine::GameObject& coin = engine::Instantiate(*views.coinPrefab, {x, y, 0.0f}, engine::kIdentityRotation,
                                                   &views.effectParent->transform());
    engine::ObjectRef flying(&coin);
    engine::Tweens::Move(coin.transform(), views.effectTarget->transform().position(),
                         engine::Random::Range(0.5f, 1.0f))
        .OnComplete([flying] {
          if (flying) engine::Destroy(*flying);
        });
  }
}

}  // namespace menus::CoinWallet
