/*
 * Computes coins and experience by dividing a base amount by a divisor that grows with the rank.
 */
#include "arena/match_reward.h"

#include <algorithm>

#include "data/xp_manager.h"

namespace arena {

bool RewardReadsTheClock(data::GameMode mode) {
  return mode != data::GameMode::BattleRoyale && mode != data::GameMode::Infinity;
}

MatchReward RewardFor(data::GameMode mode, int score, int rank, bool playedToTheEnd) {
  MatchReward reward;
  reward.rankDivisor = std::max(rank - 3, 1);
  reward.multiplier = playedToTheEnd ? 0.5f : 0.2f;
  int base = mode == data::GameMode::BattleRoyale ? score / 5 : mode == data::GameMode::Infinity ? score / 50 : score;
  // Both divisions drop fractions before the multiplier applies: BattleRoyale with score 1003,
  // rank 6 and 0.5 gives 1003 / 5 = 200, 200 / 3 = 66, then 33 coins.
  reward.coins = static_cast<int>(reward.multiplier * static_cast<float>(base / reward.rankDivisor));
  reward.experience = data::XpManager::baseXpReward / reward.rankDivisor;
  return reward;
}

}  // namespace arena
