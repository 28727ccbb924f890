/*
 * Turns experience into a level and the next threshold by walking one ascending table, and keeps a
 * handle to the XpManager that woke last.
 */
#include "data/xp_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/objects.h"

namespace data {
namespace {
engine::Ref<engine::Component> g_instance;
}

XpManager* XpManager::instance() { return dynamic_cast<XpManager*>(g_instance.get()); }

void XpManager::Awake() {
  g_instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void XpManager::OnDestroy() {
  if (instance() == this) g_instance.Reset();
}

// One level for each threshold reached, the exact value included: 499 gives 2, 500 gives 3, and
// 76700 or more gives 10. Below 200, negative values included, it is 1.
int XpManager::GetLevelByXP(int currentXP) {
  int level = 1;
  for (int threshold : kLevelThresholds)
    if (currentXP >= threshold) ++level;
  return level;
}

// The first threshold strictly above the argument, which relies on the table's ascending order:
// 500 gives 1100, since 500 itself is already reached.
int XpManager::GetNextLevelXP(int currentXP) {
  for (int threshold : kLevelThresholds)
    if (threshold > currentXP) return threshold;
  return kLastLevelNextXp;
}

}  // namespace data
