#include "engine/i18n/localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/store/checked_file.h"

namespace engine {

// One table with its texts for each locale. The views point back at this object, so it must keep
// its address once they are made; the unique_ptr that holds it sees to that.
struct TableData {
  std::string name;
  std::unordered_map<std::string, std::vector<std::string>> entries;  // texts by locale index
  std::vector<StringTable> views;                                      // one per locale
};

// StringTable keeps its data as an untyped pointer, so the header need not know TableData; this
// friend casts it back and builds the views.
struct LocalizationAccess {
  static const TableData& Data(const StringTable& t) { return *static_cast<const TableData*>(t.data_); }
  static StringTable View(const TableData* data, int locale) {
    StringTable t;
    t.data_ = data;
    t.locale_ = locale;
    return t;
  }
  static int LocaleOf(const StringTable& t) { return t.locale_; }
};

namespace {

struct State {
  std::vector<Locale> locales;
  // std::less<> lets GetTable search with a string_view without building a string.
  std::map<std::string, std::unique_ptr<TableData>, std::less<>> tables;
  int selected = 0;
  Event<const Locale&> changed;
};

State& S() {
  static State state;
  return state;
}

void MakeViews(TableData& table, size_t localeCount) {
  table.views.clear();
  for (size_t i = 0; i < localeCount; ++i) table.views.push_back(LocalizationAccess::View(&table, static_cast<int>(i)));
}

// Parses one table file; on a fault fills `error` and returns null.
std::unique_ptr<TableData> Parse(const std::string& path, std::vector<Locale>& locales, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "strings file '" + path + "': " + what;
    return nullptr;
  };
  std::string text;
  std::string readError;
  if (!ReadWholeFile(path, text, &readError, FileCap::kDesignerData)) return fail("cannot be read (" + readError + ")");
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");

  const auto localesIt = root.find("locales");
  if (localesIt == root.end() || !localesIt->is_array() || localesIt->empty())
    return fail("needs a non-empty \"locales\" list");
  locales.clear();
  for (const auto& entry : *localesIt) {
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
        entry["code"].get<std::string>().empty())
      return fail("a locale needs a \"code\" text");
    Locale locale{entry["code"].get<std::string>(), entry.value("name", entry["code"].get<std::string>())};
    if (std::any_of(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == locale.code; }))
      return fail("locale '" + locale.code + "' is listed twice");
    locales.push_back(std::move(locale));
  }

  const auto entriesIt = root.find("entries");
  if (entriesIt == root.end() || !entriesIt->is_object()) return fail("needs an \"entries\" object");
  auto table = std::make_unique<TableData>();
  table->name = std::filesystem::path(path).stem().string();
  for (const auto& [key, texts] : entriesIt->items()) {
    if (!texts.is_object()) return fail("entry '" + key + "' is not an object of texts by locale");
    std::vector<std::string> byLocale;
    for (const Locale& locale : locales) {
      auto it = texts.find(locale.code);
      if (it == texts.end()) return fail("entry '" + key + "' has no text for locale '" + locale.code + "'");
      if (!it->is_string()) return fail("entry '" + key + "': the text for '" + locale.code + "' is not a string");
      byLocale.push_back(it->get<std::string>());
    }
    for (const auto& [code, value] : texts.items())
      if (std::none_of(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == code; }))
        return fail("entry '" + key + "' has a text for the unlisted locale '" + code + "'");
    table->entries.emplace(key, std::move(byLocale));
  }
  return table;
}

// Puts checked tables into use. Nothing is refused here, so callers must have compared the locales
// first.
bool Commit(std::vector<std::unique_ptr<TableData>> parsed, std::vector<Locale> locales, bool replaceAll) {
  State& s = S();
  if (replaceAll) s.tables.clear();
  bool localesChanged = s.locales != locales;
  s.locales = std::move(locales);
  for (auto& table : parsed) {
    MakeViews(*table, s.locales.size());
    std::string name = table->name;
    // A table of the same name is destroyed here, with the views handed out from it.
    s.tables[name] = std::move(table);
  }
  // The old index may lie outside the new list or mean another locale; a reload with the same list
  // keeps the selection.
  if (localesChanged) s.selected = 0;
  return true;
}

}  // namespace

const std::string& StringTable::name() const { return LocalizationAccess::Data(*this).name; }

const Locale& StringTable::locale() const { return S().locales[static_cast<size_t>(locale_)]; }

const std::string* StringTable::GetEntry(std::string_view key) const {
  const TableData& data = LocalizationAccess::Data(*this);
  auto it = data.entries.find(std::string(key));
  if (it == data.entries.end()) return nullptr;
  // In range because Parse gave each entry one text per locale.
  return &it->second[static_cast<size_t>(locale_)];
}

size_t StringTable::size() const { return LocalizationAccess::Data(*this).entries.size(); }

namespace Localization {

bool LoadTables(const std::string& directory, std::string& error) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
  if (ec) {
    error = "strings directory '" + directory + "' cannot be read (" + ec.message() + ")";
    return false;
  }
  if (files.empty()) {
    error = "strings directory '" + directory + "' holds no string table";
    return false;
  }
  // Directory order is unspecified; sorting makes the file that the others are compared with, and
  // the first error, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<std::unique_ptr<TableData>> parsed;
  std::vector<Locale> common;
  for (const std::string& file : files) {
    std::vector<Locale> locales;
    auto table = Parse(file, locales, error);
    if (!table) return false;
    // Order counts: en, fa against fa, en is refused, since one index would then mean two
    // languages.
    if (!parsed.empty() && locales != common) {
      error = "strings file '" + file + "': its locales differ from those of '" + files.front() + "'";
      return false;
    }
    common = std::move(locales);
    parsed.push_back(std::move(table));
  }
  return Commit(std::move(parsed), std::move(common), true);
}

bool LoadTableFile(const std::string& path, std::string& error) {
  std::vector<Locale> locales;
  auto table = Parse(path, locales, error);
  if (!table) return false;
  State& s = S();
  // The first table, or one that replaces the only table, may bring a new locale list, as no other
  // table depends on the old one.
  bool onlyThisOne = s.tables.empty() || (s.tables.size() == 1 && s.tables.begin()->first == table->name);
  if (!onlyThisOne && locales != s.locales) {
    error = "strings file '" + path + "': its locales differ from those of the tables already loaded";
    return false;
  }
  std::vector<std::unique_ptr<TableData>> parsed;
  parsed.push_back(std::move(table));
  return Commit(std::move(parsed), std::move(locales), false);
}

void Reset() {
  State& s = S();
  s.tables.clear();
  s.locales.clear();
  s.selected = 0;
  // Listeners go as well and have to be added again afterwards.
  s.changed.Clear();
}

bool isInitialized() { return !S().tables.empty(); }
const std::vector<Locale>& availableLocales() { return S().locales; }
int selectedLocaleIndex() { return S().selected; }

const Locale* selectedLocale() {
  State& s = S();
  return s.locales.empty() ? nullptr : &s.locales[static_cast<size_t>(s.selected)];
}

bool SetSelectedLocale(int index) {
  State& s = S();
  if (index < 0 || index >= static_cast<int>(s.locales.size())) {
    Log::Error("There is no locale with index " + std::to_string(index) + "; the locale stays as it was");
    return false;
  }
  // Choosing the current locale succeeds without raising the event.
  if (index == s.selected) return true;
  // Stored before the event is raised, because listeners such as LocalizedAssetEvent ask for
  // selectedLocale again.
  s.selected = index;
  s.changed.Raise(s.locales[static_cast<size_t>(index)]);
  return true;
}

bool SetSelectedLocale(std::string_view code) {
  const auto& locales = S().locales;
  for (size_t i = 0; i < locales.size(); ++i)
    if (locales[i].code == code) return SetSelectedLocale(static_cast<int>(i));
  Log::Error("There is no locale '" + std::string(code) + "'; the locale stays as it was");
  return false;
}

Event<const Locale&>& localeChanged() { return S().changed; }

const StringTable* GetTable(std::string_view tableName, int localeIndex) {
  State& s = S();
  auto it = s.tables.find(tableName);
  if (it == s.tables.end() || localeIndex < 0 || localeIndex >= static_cast<int>(it->second->views.size()))
    return nullptr;
  return &it->second->views[static_cast<size_t>(localeIndex)];
}

const StringTable* GetTable(std::string_view tableName) { return GetTable(tableName, S().selected); }

}  // namespace Localization
}  // namespace engine
