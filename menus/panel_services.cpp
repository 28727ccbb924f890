#include "menus/panel_services.h"

#include "api/api_manager.h"
#include "api/toast_sink.h"
#include "data/catalogs/catalogs.h"
#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "menus/coin_wallet.h"
#include "menus/menu_manager.h"
#include "menus/menu_services.h"
#include "shell/ad_manager.h"
#include "shell/init_manager.h"
#include "shell/sfx_player.h"

namespace menus {
namespace {

// The catalogs, read once per run; an unreadable set leaves the panels empty.
const data::Catalogs& Catalogs() {
  // A failed load is logged once and not retried, because the static keeps its first result.
  static const data::Catalogs catalogs = [] {
    data::Catalogs loaded;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), loaded, error))
      engine::Log::Error("The menu's catalogs cannot be read: " + error);
    return loaded;
  }();
  return catalogs;
}

PanelServices& Current() {
  static PanelServices services = LiveServices();
  return services;
}

// An empty std::function tests false, so an unset entry leaves the current one in place.
template <class F>
void Take(F& into, const F& from) {
  if (from) into = from;
}

}  // namespace

PanelServices LiveServices() {
  PanelServices s;
  s.updateCoin = CoinWallet::UpdateCoin;
  s.loadRewardedAd = [](std::function<void()> onRewardGranted) {
    if (shell::AdManager::Instance)
      shell::AdManager::Instance->LoadRewardedAd(std::move(onRewardGranted));
    else
      engine::Log::Warning("No rewarded video is available");
  };
  s.showToast = [](const std::string& note, float seconds, bool isError) { api::ShowToast(note, seconds, isError); };
  s.displayShopPanel = [] {
    if (MenuManager::Instance) MenuManager::Instance->DisplayShopPanel();
  };
  s.localized = [](const std::string& key) { return LocalizedString(key); };
  s.insertGameLog = [](const std::string& title, const std::string& description) {
    if (api::ApiManager* api = api::ApiManager::Instance()) api->InsertGameLog(title, description);
  };
  s.playSfx = [](int sfxId, float volume) {
    if (shell::SfxPlayer::instance) shell::SfxPlayer::instance->PlaySfx(sfxId, volume);
  };
  s.createTaskItem = [](const data::TaskData& task) {
    if (MenuManager::Instance) MenuManager::Instance->CreateTaskItem(task);
  };
  s.utcNow = [] { return data::DateTime::UtcNow(); };
  // The boot manager's catalogs once it has read them.
  s.boosterDatabase = []() -> const data::BoosterDatabase& {
    const shell::InitManager* boot = shell::InitManager::Instance.get();
    return boot && !boot->boosterDatabase.boosterData.empty() ? boot->boosterDatabase : Catalogs().boosterDatabase;
  };
  s.taskDatabase = []() -> const data::TaskDatabase& {
    const shell::InitManager* boot = shell::InitManager::Instance.get();
    return boot && !boot->taskDatabase.basicTasks.empty() ? boot->taskDatabase : Catalogs().taskDatabase;
  };
  s.wheelCatalog = []() -> const data::WheelCatalog& { return Catalogs().wheel; };
  return s;
}

PanelServices& Services() { return Current(); }

void UseServices(const PanelServices& services) {
  PanelServices& s = Current();
  Take(s.updateCoin, services.updateCoin);
  Take(s.loadRewardedAd, services.loadRewardedAd);
  Take(s.showToast, services.showToast);
  Take(s.displayShopPanel, services.displayShopPanel);
  Take(s.localized, services.localized);
  Take(s.insertGameLog, services.insertGameLog);
  Take(s.playSfx, services.playSfx);
  Take(s.createTaskItem, services.createTaskItem);
  Take(s.utcNow, services.utcNow);
  Take(s.boosterDatabase, services.boosterDatabase);
  Take(s.taskDatabase, services.taskDatabase);
  Take(s.wheelCatalog, services.wheelCatalog);
}

// Assigns into the shared table, so references obtained earlier from Services() stay valid and see
// the live entries again.
void ResetServices() { Current() = LiveServices(); }

double SecondsBetween(data::DateTime from, data::DateTime to) {
  // The cast to double keeps fractions: half a second's worth of ticks gives 0.5.
  return static_cast<double>(to.ticks() - from.ticks()) / data::DateTime::kTicksPerSecond;
}

}  // namespace menus
