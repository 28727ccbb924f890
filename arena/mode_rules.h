#pragma once
// What each game mode changes in a match: its clock, food, bots, start length and
// the three flags of ghost food, food recycling and bot respawning.

#include <optional>

namespace arena {

enum class ClockKind { None, CountDown, CountUp };

struct ModeRules {
  ClockKind clock = ClockKind::None;
  // Unset: the scene's defaults (600 foods, 25 bots, 5 segments).
  std::optional<int> maximumFoods;
  std::optional<int> initialSnakeCount;
  std::optional<int> initialBodyParts;
  // Unset: the flag keeps its value from the previous match of the run.
  std::optional<bool> canTurnDeadSnakesIntoGhostfood;
  std::optional<bool> canSpawnNewFoodFromPickedupFoods;
  std::optional<bool> canRespawnDeadBots;
  bool countsEnemies = false;  // battle royale: the enemies left replace the score
  bool playerUsesLight = false;
  bool fastSnakes = false;
};

// The rules of the mode with value `mode` (1 … 8); any other value, like None (8),
// changes nothing beyond the defaults.
ModeRules RulesForMode(int mode);

}  // namespace arena
