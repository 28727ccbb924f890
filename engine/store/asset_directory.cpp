/*
 * Chooses the asset directory on the first call of Path and keeps the answer in g_resolved until
 * SetOverride or Reset clears it. The settings should be loaded before that first call, because a
 * later change to them goes unnoticed until then.
 */
#include "engine/store/asset_directory.h"

#include <filesystem>

#include "engine/store/settings.h"

namespace engine::AssetDirectory {
namespace {
std::string g_override;
std::string g_resolved;
}  // namespace

void SetOverride(const std::string& path) {
  g_override = path;
  g_resolved.clear();
}

// The override survives this; only the cached choice is dropped.
void Reset() { g_resolved.clear(); }

const std::string& Path() {
  if (!g_resolved.empty()) return g_resolved;
  if (!g_override.empty()) {
    g_resolved = g_override;
  } else if (std::string fromSettings = AppSettings().GetString("assetDirectory"); !fromSettings.empty()) {
    g_resolved = fromSettings;
  } else {
    // With an error code, exists does not throw; a failed check simply selects the source tree.
    std::error_code ec;
    // The same rule that finds assets/settings.json when no --settings is given.
    g_resolved = std::filesystem::exists("assets/settings.json", ec) ? std::string("assets")
                                                                      : std::string(SNAKE_SOURCE_DIR) + "/assets";
  }
  return g_resolved;
}

std::string PathOf(const std::string& relative) { return (std::filesystem::path(Path()) / relative).string(); }

}  // namespace engine::AssetDirectory
