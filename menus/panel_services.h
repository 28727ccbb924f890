#pragma once
// What the shop panels ask of the menu and of the app's services: the coin wallet,
// the rewarded video, toasts, localized texts, the game log, sounds, the clock and
// the catalogs. Each entry reaches the live service (CoinWallet, AdManager,
// LocalizationManager, InitManager, ...) when there is one; a test puts its own
// entries in place to watch the wallet and the advertising network and to set the
// clock.

#include <functional>
#include <string>

#include "data/catalogs/booster_database.h"
#include "data/catalogs/task_database.h"
#include "data/catalogs/wheel_catalog.h"
#include "data/date_time.h"
#include "data/player_records.h"
#include "engine/core/task.h"

namespace menus {

struct PanelServices {
  // The coin wallet: a gain is credited at once, a spend only once the backend
  // accepted it; true when the balance changed.
  std::function<engine::Task<bool>(int changeValue, bool useEffect)> updateCoin;
  // Shows a rewarded video when one is loaded; calls back only when the reward was granted.
  std::function<void(std::function<void()> onRewardGranted)> loadRewardedAd;
  std::function<void(const std::string& note, float seconds, bool isError)> showToast;
  // Opens the menu's coin shop.
  std::function<void()> displayShopPanel;
  // The text of a string-table key in the current language.
  std::function<std::string(const std::string& key)> localized;
  std::function<void(const std::string& title, const std::string& description)> insertGameLog;
  std::function<void(int sfxId, float volume)> playSfx;
  // Adds the row of a new task at the end of the menu's task list.
  std::function<void(const data::TaskData& task)> createTaskItem;
  std::function<data::DateTime()> utcNow;
  std::function<const data::BoosterDatabase&()> boosterDatabase;
  std::function<const data::TaskDatabase&()> taskDatabase;
  std::function<const data::WheelCatalog&()> wheelCatalog;
};

// The services in use; every entry is set.
PanelServices& Services();
// The live services of the app (what Services() holds until a test replaces it).
PanelServices LiveServices();
// Replaces the entries that `services` sets; the others stay.
void UseServices(const PanelServices& services);
void ResetServices();

// Seconds from `from` to `to` (negative when `to` is earlier).
double SecondsBetween(data::DateTime from, data::DateTime to);

}  // namespace menus
