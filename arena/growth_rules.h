#pragma once
// The arithmetic of a snake's length: growth from food, the kill prize, size and
// speed by length, and the boost cost counted in boosted frames.

namespace arena {

// Whether eating brought the shared food counter to a growth step: a multiple of
// `foodPerStep` (a ratio below 1 counts as 1).
bool IsGrowthStep(int counterAfterEating, int foodPerStep);

// Segments a killer gains for a victim of `victimSegments`: a tenth, at least 1.
int KillPrize(int victimSegments);

// The scale factor of head and segments: 1 + 0.01 per segment, counting at most
// `maxSegmentsForScale` segments.
float SizeFactor(int segments, int maxSegmentsForScale, float stepRatio = 0.01f);

// Base speed: the top speed minus 0.0015 per segment, never below 1.
float SpeedForLength(float moveSpeedMax, int segments, float penaltyPerSegment = 0.0015f);

// Boosted frames counted towards the next lost segment; carries over between boosts.
class BoostCost {
 public:
  explicit BoostCost(int framesPerSegment = 100) : framesPerSegment_(framesPerSegment) {}
  // Counts one boosted frame; true when a segment is due (the count restarts).
  bool CountFrame();
  int counter() const { return counter_; }

 private:
  int framesPerSegment_;
  int counter_ = 0;
};

}  // namespace arena
