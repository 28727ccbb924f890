#pragma once
// The app-wide services the menu calls: localized texts, the language switch, the
// game-mode catalog and the build's store. They go through the app shell's managers
// and stand in for them when those do not exist (a development run started straight
// into the menu, a test of one panel).

#include <string>
#include <string_view>

#include "data/catalogs/game_mode_database.h"
#include "data/game_enums.h"

namespace menus {

// The text of `key` in the string table "LanguageLocalize" of the selected locale;
// "[key]" with a warning when the table or the key is missing.
std::string LocalizedString(std::string_view key);
// Selects the locale of `language` without saving.
void SetLanguage(data::Language language);
// Selects it and saves it as the player's choice.
void ChangeLanguage(data::Language language);

const data::GameModeDatabase& GameModeCatalog();

// The member name of the build's store ("myket", "bazar"): the boot manager's, or
// without one the setting it is read from.
std::string CurrentAppStore();

}  // namespace menus
