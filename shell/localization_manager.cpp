/*
 * Applies the saved language to the engine's localization and answers text lookups by key. Awake
 * starts a coroutine that waits for the string tables and then hands the saved language to
 * SetLanguage. ChangeLanguage goes through the same method and also writes the choice to the save.
 */
#include "shell/localization_manager.h"

#include "data/save_system.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/i18n/localization.h"

namespace shell {

engine::Ref<LocalizationManager> LocalizationManager::Instance;

void LocalizationManager::Awake() {
  if (!Instance) {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
  } else {
    engine::Destroy(*this);
  }
  StartCoroutine(SetLocalAtStart());
}

void LocalizationManager::OnDestroy() {
  // A second copy's removal must not empty the slot the first one holds.
  if (Instance.get() == this) Instance = {};
}

engine::Routine LocalizationManager::SetLocalAtStart() {
  while (!engine::Localization::isInitialized()) co_await engine::NextFrame();
  // The saved language is read after the wait, so a change made meanwhile is respected.
  SetLanguage(data::SaveSystem::Instance().gameData().GetGameDatabase().currentLanguage);
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) const {
  const engine::StringTable* table = engine::Localization::GetTable(MainTableName);
  if (!table) {
    engine::Log::Warning(std::string("Table '") + MainTableName + "' not found!");
    // The bracketed key keeps a gap visible on screen: "play" shows as "[play]".
    return "[" + std::string(key) + "]";
  }
  if (const std::string* text = table->GetEntry(key)) return *text;
  engine::Log::Warning("Key '" + std::string(key) + "' not found in table '" + MainTableName + "'!");
  return "[" + std::string(key) + "]";
}

// Only selects, without saving. The indexes rely on the order of the locales, English at 0 and
// Farsi at 1.
void LocalizationManager::SetLanguage(data::Language language) {
  switch (language) {
    case data::Language::English: engine::Localization::SetSelectedLocale(0); break;
    case data::Language::Farsi: engine::Localization::SetSelectedLocale(1); break;
    default: break;
  }
}

void LocalizationManager::ChangeLanguage(data::Language language) {
  SetLanguage(language);
  data::SaveSystem& save = data::SaveSystem::Instance();
  save.gameData().GetGameDatabase().currentLanguage = language;
  save.Save();
}

}  // namespace shell
