#include "engine/store/preferences.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/checked_file.h"
#include "engine/store/data_directory.h"

namespace engine::Preferences {
namespace {

// `path` records which file the values came from, so that Loaded notices a change of data
// directory.
struct Store {
  nlohmann::json values = nlohmann::json::object();
  std::string path;
  bool loaded = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

Store& Loaded() {
  Store& s = TheStore();
  std::string path = FilePath();
  if (s.loaded && s.path == path) return s;
  s.values = nlohmann::json::object();
  s.path = path;
  s.loaded = true;
  std::string text;
  std::string error;
  switch (ReadCheckedFile(path, FileCap::kSettings, text, &error)) {
    case FileReadStatus::Ok: break;
    case FileReadStatus::Missing: return s;  // no file yet: empty store
    case FileReadStatus::Failed:
      Log::Error("Preferences file " + error + "; starting with empty preferences");
      return s;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_object()) s.values = std::move(parsed);
  else Log::Error("Preferences file '" + path + "' is damaged; starting with empty preferences");
  return s;
}

bool Persist(Store& s) {
  // The replace handler matters: by default dump throws on strings that are not valid UTF-8.
  AtomicWriteResult result = WriteFileAtomically(s.path, s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 0600);
  if (!result.ok) Log::Error("Cannot save preferences: " + result.error);
  return result.ok;
}

}  // namespace

std::string FilePath() { return DataDirectory::PathOf("prefs.json"); }

void Reload() { TheStore().loaded = false; }

std::string GetString(std::string_view key, std::string_view fallback) {
  const auto& values = Loaded().values;
  auto it = values.find(std::string(key));
  // A value of another type counts as missing here, though HasKey still reports it.
  return it != values.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
  const auto& values = Loaded().values;
  auto it = values.find(std::string(key));
  return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool HasKey(std::string_view key) { return Loaded().values.contains(std::string(key)); }

bool SetString(std::string_view key, std::string_view value) {
  Store& s = Loaded();
  s.values[std::string(key)] = std::string(value);
  return Persist(s);
}

bool SetInt(std::string_view key, int value) {
  Store& s = Loaded();
  s.values[std::string(key)] = value;
  return Persist(s);
}

bool DeleteKey(std::string_view key) {
  Store& s = Loaded();
  // Removing an absent key succeeds without touching the disk.
  if (s.values.erase(std::string(key)) == 0) return true;
  return Persist(s);
}

bool DeleteAll() {
  Store& s = Loaded();
  s.values = nlohmann::json::object();
  return Persist(s);
}

}  // namespace engine::Preferences
