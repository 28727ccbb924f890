/*
 * Holds settings as one JSON object and lets environment variables override it. The typed getters
 * all rest on Lookup, which consults the environment on every call and the loaded values after
 * that, then convert what it found or return the fallback.
 */
#include "engine/store/settings.h"

#include <cctype>
#include <cstdlib>

#include "engine/store/atomic_file.h"

namespace engine {

Settings& AppSettings() {
  static Settings settings;
  return settings;
}

bool Settings::Load(const std::string& path, std::string& error) {
  std::string text;
  // Values and path are replaced only once the file has parsed, so a failed Load keeps the earlier
  // settings.
  if (!ReadWholeFile(path, text, &error)) return false;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = "settings file '" + path + "' is not a JSON object";
    return false;
  }
  values_ = std::move(parsed);
  path_ = path;
  return true;
}

// Unlike Load, bad input here empties the settings; the path stays as it was.
void Settings::LoadFromText(std::string_view json) {
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  values_ = parsed.is_object() ? parsed : nlohmann::json::object();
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

// There are three outcomes: not found; found with a null result, where the text is in
// fromEnvironment; or found with a pointer into values_, valid only until the settings change. A
// JSON null counts as not found.
const nlohmann::json* Settings::Lookup(std::string_view key, std::string& fromEnvironment, bool& found) const {
  if (const char* env = std::getenv(EnvironmentName(key).c_str())) {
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
  // The cast drops the fraction, so 2.7 becomes 2.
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
