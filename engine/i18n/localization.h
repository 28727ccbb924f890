#pragma once
// String tables and locales. A table is a designer data file in assets/strings,
// named after the file ("LanguageLocalize" is LanguageLocalize.json):
//
//   { "locales": [ {"code": "en", "name": "English"}, {"code": "fa", "name": "فارسی"} ],
//     "entries": { "buy": {"en": "Buy", "fa": "خرید"}, ... } }
//
// Every table lists the same locales in the same order, and every entry has a
// text for each of them. The selected locale starts as the first one; changing it
// raises `localeChanged`, which per-locale fonts, materials and sprites follow.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

struct Locale {
  std::string code;
  std::string name;
  friend bool operator==(const Locale&, const Locale&) = default;
};

class StringTable {
 public:
  const std::string& name() const;
  const Locale& locale() const;
  // The text of `key` in this table's locale, or null when the table lacks the key.
  const std::string* GetEntry(std::string_view key) const;
  size_t size() const;

 private:
  friend struct LocalizationAccess;
  const void* data_ = nullptr;
  int locale_ = 0;
};

namespace Localization {

// Reads every table file of `directory`. On the first fault answers false with
// `error` naming the file and the entry, and keeps the tables it had before.
bool LoadTables(const std::string& directory, std::string& error);
// Adds (or replaces) one table from a file, with the same checks.
bool LoadTableFile(const std::string& path, std::string& error);
// Forgets every table and locale (tests).
void Reset();

// True once tables have been loaded.
bool isInitialized();
const std::vector<Locale>& availableLocales();
int selectedLocaleIndex();
// Null before any table is loaded.
const Locale* selectedLocale();
// An index or code outside the list is refused with a log line; nothing changes.
bool SetSelectedLocale(int index);
bool SetSelectedLocale(std::string_view code);
Event<const Locale&>& localeChanged();

// The table of the selected locale, or null when there is no such table.
const StringTable* GetTable(std::string_view tableName);
const StringTable* GetTable(std::string_view tableName, int localeIndex);

}  // namespace Localization
}  // namespace engine
