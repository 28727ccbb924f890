#pragma once
// Program settings: assets/settings.json, or the file given with --settings, with
// any key overridden by the environment variable SNAKE_ARENA_<KEY> (the key in upper
// case, words split at capitals: "backendBaseUrl" is SNAKE_ARENA_BACKEND_BASE_URL).

#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class SettingKind { Text, Flag, WholeNumber };

// What one key may hold; whole numbers within [minimum, maximum].
struct SettingRule {
  std::string_view key;
  SettingKind kind = SettingKind::Text;
  long long minimum = 0;
  long long maximum = 0;
};

class Settings {
 public:
  // Reads a settings file; false with `error` naming the file and the fault.
  bool Load(const std::string& path, std::string& error);
  void LoadFromText(std::string_view json);
  // Checks the values read, and their environment overrides, against `rules`: a value
  // of the wrong kind or out of its range gets an error line naming the key and is
  // dropped, so that the key's default holds; a key no rule names gets a warning.
  void Enforce(std::span<const SettingRule> rules);

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  double GetDouble(std::string_view key, double fallback) const;
  int GetInt(std::string_view key, int fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  bool Has(std::string_view key) const;
  void Set(std::string_view key, nlohmann::json value) { values_[std::string(key)] = std::move(value); }

  static std::string EnvironmentName(std::string_view key);
  const std::string& path() const { return path_; }

 private:
  const nlohmann::json* Lookup(std::string_view key, std::string& fromEnvironment, bool& found) const;
  nlohmann::json values_ = nlohmann::json::object();
  std::set<std::string, std::less<>> refusedEnvironment_;  // overrides Enforce dropped
  std::string path_;
};

// The program's settings (empty until loaded).
Settings& AppSettings();

}  // namespace engine
