#pragma once
// The level table: experience points to a level from 1 to 10, and the threshold of
// the next level. A persistent component; the functions depend only on their argument.

#include <array>

#include "engine/core/component.h"

namespace data {

class XpManager : public engine::Component {
 public:
  // The experience of one match before the rank divisor.
  static constexpr int baseXpReward = 100;
  // Level k + 1 begins at 300 * 2^(k-1) - 100.
  static constexpr std::array<int, 9> kLevelThresholds = {200, 500, 1100, 2300, 4700, 9500, 19100, 38300, 76700};
  // What the progress bar shows as the "next threshold" at the last level.
  static constexpr int kLastLevelNextXp = 1000000;

  // The newest XpManager, or null.
  static XpManager* instance();

  static int GetLevelByXP(int currentXP);
  static int GetNextLevelXP(int currentXP);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace data
