/*
 * Maps a mode number to a fresh set of rules through one switch. The two local helpers fill the
 * optional fields, and cases set the remaining fields directly where they differ from the
 * defaults.
 */
#include "arena/mode_rules.h"

namespace arena {

ModeRules RulesForMode(int mode) {
  ModeRules r;
  // A zero passed here is a set value, not an unset one: mode 3 asks for 0 foods, while an unset
  // field means the scene's default.
  auto counts = [&r](int foods, int bots, int parts) {
    r.maximumFoods = foods;
    r.initialSnakeCount = bots;
    r.initialBodyParts = parts;
  };
  // The order is ghost food, recycling, respawning; swapped arguments would still compile.
  auto flags = [&r](bool ghost, bool recycle, bool respawn) {
    r.canTurnDeadSnakesIntoGhostfood = ghost;
    r.canSpawnNewFoodFromPickedupFoods = recycle;
    r.canRespawnDeadBots = respawn;
  };
  switch (mode) {
    case 1:  // QuickPlay
      r.clock = ClockKind::CountDown;
      counts(600, 25, 5);
      flags(true, true, true);
      break;
    case 2:  // Infinity
      r.clock = ClockKind::CountUp;
      counts(600, 25, 5);
      flags(true, true, true);
      break;
    case 3:  // BossHunt
      r.clock = ClockKind::CountDown;
      counts(0, 25, 50);
      flags(false, false, true);
      break;
    case 4:  // GetTo
      r.clock = ClockKind::CountDown;
      counts(300, 25, 5);
      flags(false, false, true);
      break;
    case 5:  // BattleRoyale
      r.clock = ClockKind::CountUp;
      counts(500, 80, 5);
      r.countsEnemies = true;
      flags(true, false, false);
      break;
    case 6:  // Night
      r.clock = ClockKind::CountDown;
      counts(600, 25, 5);
      r.playerUsesLight = true;
      flags(true, true, true);
      break;
    case 7:  // Speed
      r.clock = ClockKind::CountDown;
      counts(600, 25, 5);
      r.fastSnakes = true;
      flags(true, true, true);
      break;
    // The clock stays None and every optional stays unset.
    default:
      break;
  }
  return r;
}

}  // namespace arena
