/*
 * Keeps one process-wide index into a fixed list of names, checked on the way in so that reads
 * need no check.
 */
#include "engine/render/quality_settings.h"

#include "engine/core/log.h"

namespace engine::QualitySettings {
namespace {

int g_level = -1;  // -1: not chosen yet, the highest

}  // namespace

const std::vector<std::string>& names() {
  static const std::vector<std::string> levels = {"Low", "Medium", "High"};
  return levels;
}

// With three names, the unset -1 reads as 2, "High".
int GetQualityLevel() { return g_level < 0 ? static_cast<int>(names().size()) - 1 : g_level; }

void SetQualityLevel(int index) {
  if (index < 0 || index >= static_cast<int>(names().size())) {
    Log::Error("Quality level " + std::to_string(index) + " does not exist");
    return;
  }
  g_level = index;
}

}  // namespace engine::QualitySettings
