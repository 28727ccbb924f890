#include "engine/store/settings.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/store/checked_file.h"

namespace engine {

Settings& AppSettings() {
  static Settings settings;
  return settings;
}

bool Settings::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text, &error, FileCap::kSettings)) {
    error = "the settings file " + error;
    return false;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = "settings file '" + path + "' is not a JSON object";
    return false;
  }
  values_ = std::move(parsed);
  path_ = path;
  refusedEnvironment_.clear();
  return true;
}

void Settings::LoadFromText(std::string_view json) {
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  values_ = parsed.is_object() ? parsed : nlohmann::json::object();
  refusedEnvironment_.clear();
}

namespace {

std::string Expected(const SettingRule& rule) {
  switch (rule.kind) {
    case SettingKind::Text: return "a text";
    case SettingKind::Flag: return "true or false";
    case SettingKind::WholeNumber:
      return "a whole number from " + std::to_string(rule.minimum) + " to " + std::to_string(rule.maximum);
  }
  return {};
}

bool InRange(long long value, const SettingRule& rule) { return value >= rule.minimum && value <= rule.maximum; }

bool Fits(const nlohmann::json& value, const SettingRule& rule) {
  switch (rule.kind) {
    case SettingKind::Text: return value.is_string();
    case SettingKind::Flag: return value.is_boolean();
    case SettingKind::WholeNumber:
      if (value.is_number_float()) {
        const double number = value.get<double>();
        return number == std::floor(number) && number >= static_cast<double>(rule.minimum) &&
               number <= static_cast<double>(rule.maximum);
      }
      if (!value.is_number_integer()) return false;
      if (value.is_number_unsigned() && value.get<unsigned long long>() > LLONG_MAX) return false;
      return InRange(value.get<long long>(), rule);
  }
  return false;
}

bool FitsText(const std::string& text, const SettingRule& rule) {
  switch (rule.kind) {
    case SettingKind::Text: return true;
    case SettingKind::Flag:
      return text == "1" || text == "0" || text == "true" || text == "false" || text == "yes" || text == "no";
    case SettingKind::WholeNumber: {
      if (text.empty()) return false;
      errno = 0;
      char* end = nullptr;
      long long value = std::strtoll(text.c_str(), &end, 10);
      return errno == 0 && *end == '\0' && InRange(value, rule);
    }
  }
  return false;
}

// A value as it reads in a log line, cut short: the settings file may be a stranger's.
std::string Shown(std::string text) {
  constexpr size_t kLongest = 40;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

}  // namespace

void Settings::Enforce(std::span<const SettingRule> rules) {
  auto ruleFor = [&](std::string_view key) -> const SettingRule* {
    for (const SettingRule& rule : rules)
      if (rule.key == key) return &rule;
    return nullptr;
  };
  const std::string source = path_.empty() ? std::string("the settings") : "'" + path_ + "'";
  for (auto it = values_.begin(); it != values_.end();) {
    const SettingRule* rule = ruleFor(it.key());
    if (!rule) {
      Log::Warning("Unknown setting '" + Shown(it.key()) + "' in " + source + " is ignored");
      ++it;
    } else if (!it->is_null() && !Fits(*it, *rule)) {
      Log::Error("The setting '" + it.key() + "' must be " + Expected(*rule) + ", not " + Shown(it->dump()) +
                 "; using its default");
      it = values_.erase(it);
    } else {
      ++it;
    }
  }
  for (const SettingRule& rule : rules) {
    const std::string name = EnvironmentName(rule.key);
    const char* env = std::getenv(name.c_str());
    if (!env || FitsText(env, rule)) continue;
    Log::Error("The setting '" + std::string(rule.key) + "' from " + name + " must be " + Expected(rule) + ", not \"" +
               Shown(env) + "\"; ignored");
    refusedEnvironment_.emplace(rule.key);
  }
}

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "SNAKE_ARENA_";
  for (size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    // Every capital after the first character starts a new word, so "assetURL" becomes
    // SNAKE_ARENA_ASSET_U_R_L.
    if (std::isupper(static_cast<unsigned char>(c)) && i > 0) name += '_';
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

const nlohmann::json* Settings::Lookup(std::string_view key, std::string& fromEnvironment, bool& found) const {
  const char* env = refusedEnvironment_.contains(key) ? nullptr : std::getenv(EnvironmentName(key).c_str());
  if (env) {
    fromEnvironment = env;
    found = true;
    return nullptr;
  }
  auto it = values_.find(std::string(key));
  found = it != values_.end() && !it->is_null();
  return found ? &*it : nullptr;
}

bool Settings::Has(std::string_view key) const {
  std::string env;
  bool found = false;
  Lookup(key, env, found);
  return found;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  std::string env;
  bool found = false;
  const nlohmann::json* value = Lookup(key, env, found);
  if (!found) return std::string(fallback);
  if (!value) return env;
  // Other types are returned as their JSON text, such as 8080 for a number.
  return value->is_string() ? value->get<std::string>() : value->dump();
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  std::string env;
  bool found = false;
  const nlohmann::json* value = Lookup(key, env, found);
  if (!found) return fallback;
  if (!value) {
    char* end = nullptr;
    double parsed = std::strtod(env.c_str(), &end);
    // The whole text must be a number: "1.5" is accepted, while "1.5s" and an empty variable give
    // the fallback.
    return end && *end == '\0' && !env.empty() ? parsed : fallback;
  }
  return value->is_number() ? value->get<double>() : fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
  double value = GetDouble(key, fallback);
  // Out of range, the conversion would be undefined.
  if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX))) return fallback;
  return static_cast<int>(value);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  std::string env;
  bool found = false;
  const nlohmann::json* value = Lookup(key, env, found);
  if (!found) return fallback;
  // Any other text in the variable means false, not the fallback.
  if (!value) return env == "1" || env == "true" || env == "yes";
  return value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace engine
