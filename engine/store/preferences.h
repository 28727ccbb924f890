#pragma once
// A small key-value store of strings and integers, kept in "prefs.json" in the data
// directory. Every change is written at once, atomically and readable only by the
// owner, so a crash leaves either the old or the new content.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::Preferences {

std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
bool HasKey(std::string_view key);
// False (with a log line) when the store could not be written; the value still
// holds for this run.
bool SetString(std::string_view key, std::string_view value);
bool SetInt(std::string_view key, int value);
bool DeleteKey(std::string_view key);
bool DeleteAll();

// The file in use; switching directories (tests) re-reads it on next access.
std::string FilePath();
void Reload();

}  // namespace engine::Preferences
