#pragma once
// What a finished match pays: coins from the final score and rank, experience from
// the rank. A pure rule, so it can be checked case by case.

#include "data/game_enums.h"

namespace arena {

struct MatchReward {
  int rankDivisor = 1;      // max(rank - 3, 1): ranks up to 4 (and -1) give 1
  float multiplier = 0.5f;  // 0.5 for a match played to its end, 0.2 for an early death
  int coins = 0;
  int experience = 0;
};

// `playedToTheEnd`: in a timed mode the clock ran out (the remaining time is 0 or
// less); in Infinity and BattleRoyale, whose clocks never count down, the player's
// snake was still alive when the match ended.
MatchReward RewardFor(data::GameMode mode, int score, int rank, bool playedToTheEnd);

// Whether the mode's rule reads the remaining time (every mode but the two above).
bool RewardReadsTheClock(data::GameMode mode);

}  // namespace arena
