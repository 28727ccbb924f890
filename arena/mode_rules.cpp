#include "arena/mode_rules.h"

namespace arena {

ModeRules RulesForMode(int mode) {
  ModeRules r;
  auto flags = [&r](bool ghost, bool recycle, bool respawn) {
    r.canTurnDeadSnakesIntoGhostfood = ghost;
    r.canSpawnNewFoodFromPickedupFoods = recycle;
    r.canRespawnDeadBots = respawn;
  };
  switch (mode) {
    case 1:  // QuickPlay
      r.clock = ClockKind::CountDown;
      flags(true, true, true);
      break;
    case 2:  // Infinity
      r.clock = ClockKind::CountUp;
      flags(true, true, true);
      break;
    case 3:  // BossHunt
      r.clock = ClockKind::CountDown;
      r.maximumFoods = 0;
      r.initialBodyParts = 50;
      flags(false, false, true);
      break;
    case 4:  // GetTo
      r.clock = ClockKind::CountDown;
      r.maximumFoods = 300;
      flags(false, false, true);
      break;
    case 5:  // BattleRoyale
      r.clock = ClockKind::CountUp;
      r.maximumFoods = 500;
      r.initialSnakeCount = 80;
      r.countsEnemies = true;
      flags(true, false, false);
      break;
    case 6:  // Night
      r.clock = ClockKind::CountDown;
      r.playerUsesLight = true;
      flags(true, true, true);
      break;
    case 7:  // Speed
      r.clock = ClockKind::CountDown;
      r.fastSnakes = true;
      flags(true, true, true);
      break;
    default:
      break;
  }
  return r;
}

}  // namespace arena
