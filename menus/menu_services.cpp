/*
 * Each function first looks for the app shell's manager and hands the whole job to it. Only
 * without one does it work on the engine's localization, the save data, the asset files or the app
 * settings directly. The lookup is repeated on every call, so a manager that appears later is used
 * from then on.
 */
#include "menus/menu_services.h"

#include "data/catalogs/catalogs.h"
#include "data/save_system.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/store/asset_directory.h"
#include "engine/store/settings.h"
#include "shell/init_manager.h"
#include "shell/localization_manager.h"

namespace menus {
namespace {

constexpr const char* kMainTableName = shell::LocalizationManager::MainTableName;

}  // namespace

std::string LocalizedString(std::string_view key) {
  if (const shell::LocalizationManager* manager = shell::LocalizationManager::Instance.get())
    return manager->GetLocalizedString(key);
  const engine::StringTable* table = engine::Localization::GetTable(kMainTableName);
  if (!table) {
    engine::Log::Warning(std::string("Table '") + kMainTableName + "' not found!");
    // The bracketed key keeps a missing text visible on screen instead of leaving the label blank.
    return "[" + std::string(key) + "]";
  }
  if (const std::string* text = table->GetEntry(key)) return *text;
  engine::Log::Warning("Key '" + std::string(key) + "' not found in table '" + kMainTableName + "'!");
  return "[" + std::string(key) + "]";
}

void SetLanguage(data::Language language) {
  if (shell::LocalizationManager* manager = shell::LocalizationManager::Instance.get())
    return manager->SetLanguage(language);
  // The enum value doubles as the locale index, so the two orders must agree. Any other language
  // leaves the selected locale as it is.
  if (language == data::Language::English || language == data::Language::Farsi)
    engine::Localization::SetSelectedLocale(static_cast<int>(language));
}

void ChangeLanguage(data::Language language) {
  if (shell::LocalizationManager* manager = shell::LocalizationManager::Instance.get())
    return manager->ChangeLanguage(language);
  // Without the manager, the choice is applied first and then stored, which lets the next Start of
  // the menu select it again.
  SetLanguage(language);
  data::SaveSystem& save = data::SaveSystem::Instance();
  save.gameData().GetGameDatabase().currentLanguage = language;
  save.Save();
}

const data::GameModeDatabase& GameModeCatalog() {
  if (const shell::InitManager* boot = shell::InitManager::Instance.get()) return boot->gameModeDatabase;
  // Built on the first call that finds no boot manager and kept for the rest of the run. A failed
  // read is kept as well and not tried again; the length check in InitilizeModeSelection then
  // stops a short catalog.
  static const data::GameModeDatabase catalog = [] {
    data::Catalogs catalogs;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error))
      engine::Log::Error("The game modes cannot be read: " + error);
    return catalogs.gameModeDatabase;
  }();
  return catalog;
}

std::string CurrentAppStore() {
  const shell::InitManager* boot = shell::InitManager::Instance.get();
  return boot ? shell::EnumName(boot->currentAppStore) : engine::AppSettings().GetString("appStore");
}

}  // namespace menus
