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

const std::string& Path() {
  if (!g_resolved.empty()) return g_resolved;
  std::string chosen = g_override;
  if (chosen.empty()) chosen = AppSettings().GetString("assetsDirectory");
  if (chosen.empty()) {
    std::error_code ec;
    chosen = std::filesystem::is_directory("assets", ec) ? "assets" : std::string(SNAKE_SOURCE_DIR) + "/assets";
  }
  g_resolved = chosen;
  return g_resolved;
}

std::string PathOf(const std::string& relative) { return (std::filesystem::path(Path()) / relative).string(); }

}  // namespace engine::AssetDirectory
