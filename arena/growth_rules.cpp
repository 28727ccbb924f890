/*
 * Holds stateless length formulas plus BoostCost, whose counter is the only state.
 */
#include "arena/growth_rules.h"

#include <algorithm>

namespace arena {

bool IsGrowthStep(int counterAfterEating, int foodPerStep) {
  // The lower bound of 1 prevents a modulo by zero; with 3 per step, counters 3, 6 and 9 grow.
  return counterAfterEating % std::max(1, foodPerStep) == 0;
}

// Integer division: 57 gives 5, 4 gives 1.
int KillPrize(int victimSegments) { return std::max(1, victimSegments / 10); }

float SizeFactor(int segments, int maxSegmentsForScale, float stepRatio) {
  return 1.0f + stepRatio * static_cast<float>(std::min(segments, maxSegmentsForScale));
}

float SpeedForLength(float moveSpeedMax, int segments, float penaltyPerSegment) {
  // 8.0 at 1000 segments gives 6.5.
  return std::max(1.0f, moveSpeedMax - penaltyPerSegment * static_cast<float>(segments));
}

bool BoostCost::CountFrame() {
  ++counter_;
  if (counter_ % std::max(1, framesPerSegment_) != 0) return false;
  counter_ = 0;
  return true;
}

}  // namespace arena
