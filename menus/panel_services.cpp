#include "menus/panel_services.h"

#include <cmath>
#include <cstdio>

#include "api/api_manager.h"
#include "api/toast_sink.h"
#include "data/catalogs/catalogs.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/store/asset_directory.h"
#include "shell/sfx_player.h"

namespace menus {
namespace {

// The catalogs, read once per run; an unreadable set leaves the panels empty.
const data::Catalogs& Catalogs() {
  static const data::Catalogs catalogs = [] {
    data::Catalogs loaded;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), loaded, error))
      engine::Log::Error("The menu's catalogs cannot be read: " + error);
    return loaded;
  }();
  return catalogs;
}

engine::Task<bool> NoWallet(int changeValue, bool /*useEffect*/) {
  engine::Log::Error("No coin wallet in this scene; the change of " + std::to_string(changeValue) + " is refused");
  co_return false;
}

PanelServices& Current() {
  static PanelServices services = LiveServices();
  return services;
}

template <class F>
void Take(F& into, const F& from) {
  if (from) into = from;
}

}  // namespace

PanelServices LiveServices() {
  PanelServices s;
  s.updateCoin = NoWallet;
  s.loadRewardedAd = [](std::function<void()>) { engine::Log::Warning("No rewarded video is available"); };
  s.showToast = [](const std::string& note, float seconds, bool isError) { api::ShowToast(note, seconds, isError); };
  s.displayShopPanel = [] {};
  s.localized = [](const std::string& key) {
    const engine::StringTable* table = engine::Localization::GetTable("LanguageLocalize");
    const std::string* text = table ? table->GetEntry(key) : nullptr;
    return text ? *text : key;
  };
  s.insertGameLog = [](const std::string& title, const std::string& description) {
    if (api::ApiManager* api = api::ApiManager::Instance()) api->InsertGameLog(title, description);
  };
  s.playSfx = [](int sfxId, float volume) {
    if (shell::SfxPlayer::instance) shell::SfxPlayer::instance->PlaySfx(sfxId, volume);
  };
  s.previewSkin = [](int) {};
  s.keepShowcaseSkin = [](int) {};
  s.createTaskItem = [](const data::TaskData&) {};
  s.utcNow = [] { return data::DateTime::UtcNow(); };
  s.boosterDatabase = []() -> const data::BoosterDatabase& { return Catalogs().boosterDatabase; };
  s.taskDatabase = []() -> const data::TaskDatabase& { return Catalogs().taskDatabase; };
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
  Take(s.previewSkin, services.previewSkin);
  Take(s.keepShowcaseSkin, services.keepShowcaseSkin);
  Take(s.createTaskItem, services.createTaskItem);
  Take(s.utcNow, services.utcNow);
  Take(s.boosterDatabase, services.boosterDatabase);
  Take(s.taskDatabase, services.taskDatabase);
  Take(s.wheelCatalog, services.wheelCatalog);
}

void ResetServices() { Current() = LiveServices(); }

std::string ConvertSecondsToTimeString(float seconds) {
  // A duration's components keep the sign of the whole; days are dropped.
  double whole = std::trunc(static_cast<double>(seconds));
  long long total = static_cast<long long>(whole);
  auto part = [](long long value) {
    char text[24];
    std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
    return std::string(text);
  };
  return part((total / 3600) % 24) + ":" + part((total / 60) % 60) + ":" + part(total % 60);
}

double SecondsBetween(data::DateTime from, data::DateTime to) {
  return static_cast<double>(to.ticks() - from.ticks()) / data::DateTime::kTicksPerSecond;
}

}  // namespace menus
