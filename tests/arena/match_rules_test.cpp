// The rules of length, the clock and the game modes.

#include <gtest/gtest.h>

#include <string>

#include "arena/growth_rules.h"
#include "arena/match_clock.h"
#include "arena/mode_rules.h"

namespace {

// The ghost food takes count 3 and the count runs on past it, so the next normal growth comes at
// 6; the normal foods at 4 and 5 bring nothing.
TEST(GrowthRulesTest, FoodFoodGhostFoodFoodGrowsAtTheGhostFood) {
  // Both kinds share one counter: every third normal food and every ghost food grow.
  struct Meal {
    int ratio;
    bool grows;
  };
  const Meal meals[] = {{3, false}, {3, false}, {1, true}, {3, false}, {3, false}, {3, true}};
  int counter = 0;
  for (const Meal& meal : meals) {
    ++counter;
    EXPECT_EQ(arena::IsGrowthStep(counter, meal.ratio), meal.grows) << "counter " << counter;
  }
  EXPECT_TRUE(arena::IsGrowthStep(5, 0));  // a broken ratio counts as every food
}

TEST(GrowthRulesTest, KillPrizeSizeAndSpeedByLength) {
  // The prize is a tenth of the victim's length, rounded down, and at least 1: 57 gives 5, 19
  // gives 1 and 0 still gives 1.
  for (auto [victim, prize] : {std::pair{0, 1}, {9, 1}, {19, 1}, {20, 2}, {57, 5}, {300, 30}})
    EXPECT_EQ(arena::KillPrize(victim), prize) << victim;
  // Size grows by 0.01 per segment up to the limit passed in: 50 segments give 1 + 0.5 = 1.5,
  // while 900 count as 500 and give 6.
  for (auto [segments, factor] : {std::pair{0, 1.0f}, {5, 1.05f}, {50, 1.5f}, {500, 6.0f}, {900, 6.0f}})
    EXPECT_FLOAT_EQ(arena::SizeFactor(segments, 500), factor) << segments;
  struct Speed {
    float max;
    int segments;
    float expected;
  };
  // Each segment takes 0.0015 off the top speed, with a floor of 1. At 4667 segments 8 − 7.0005
  // would be 0.9995, so this is the first length held at 1.
  for (Speed s : {Speed{8, 0, 8}, Speed{8, 5, 7.9925f}, Speed{8, 500, 7.25f}, Speed{8, 4667, 1}, Speed{8, 9000, 1},
                  Speed{16, 5, 15.9925f}})
    EXPECT_FLOAT_EQ(arena::SpeedForLength(s.max, s.segments), s.expected) << s.segments;
}

TEST(GrowthRulesTest, BoostCostsOneSegmentPerHundredBoostedFrames) {
  arena::BoostCost cost;
  for (int frame = 1; frame < 100; ++frame) ASSERT_FALSE(cost.CountFrame()) << frame;
  EXPECT_TRUE(cost.CountFrame());
  // The count returns to 0 with the paying frame, so the next segment again takes a full 100
  // frames.
  EXPECT_EQ(cost.counter(), 0);
  for (int frame = 1; frame < 100; ++frame) ASSERT_FALSE(cost.CountFrame());
  EXPECT_TRUE(cost.CountFrame());
}

TEST(MatchClockTest, CountDownWarningsSoundOnePerFrame) {
  arena::WarningFlags flags{};
  // A long frame from above 10 s straight to 2.5 s: the 10 s warning now, the 3 s
  // one in the next frame, the 2 s one only when 2 s is reached.
  struct Frame {
    float remaining;
    int warning;
  };
  for (Frame f : {Frame{11, -1}, Frame{2.5f, 0}, Frame{2.48f, 1}, Frame{2.1f, -1}, Frame{2.0f, 2}, Frame{1.5f, -1},
                  Frame{0.9f, 3}, Frame{0.1f, -1}}) {
    int due = arena::DueCountDownWarning(f.remaining, flags);
    EXPECT_EQ(due, f.warning) << f.remaining;
    // The caller marks a sounded warning. At 2.48 s index 1 can come up because index 0 was marked
    // in the frame before.
    if (due >= 0) flags[static_cast<size_t>(due)] = true;
  }
}

TEST(MatchClockTest, CountUpBeepsAtTheFirstFourMinutes) {
  arena::WarningFlags flags{};
  int beeps = 0;
  // Steps of 0.5 add up exactly in a float, so t lands on 60, 120, 180 and 240 without error.
  // Running on to 600 s shows that the later minutes stay silent.
  for (float t = 0; t < 600; t += 0.5f) {
    int due = arena::DueCountUpWarning(t, flags);
    if (due < 0) continue;
    EXPECT_FLOAT_EQ(t, 60.0f * static_cast<float>(due + 1));
    flags[static_cast<size_t>(due)] = true;
    ++beeps;
  }
  EXPECT_EQ(beeps, 4);
}

TEST(MatchClockTest, TextIsMinutesAndSecondsWithoutLeadingZeros) {
  // Fractions are cut off, not rounded: 59.9 stays at 0:59, and 125.4 gives 2 minutes and 5
  // seconds.
  for (auto [seconds, text] : {std::pair{125.4f, "2:5"}, {59.9f, "0:59"}, {65.5f, "1:5"}, {0.4f, "0:0"},
                               {120.0f, "2:0"}, {3599.0f, "59:59"}}) {
    char buffer[24];
    arena::FormatClock(arena::ReadClock(seconds), buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), text) << seconds;
  }
}

TEST(ModeRulesTest, EachModeAppliesItsRow) {
  using arena::ClockKind;
  struct Row {
    int mode;
    ClockKind clock;
    int foods, bots, parts;
    bool ghost, recycle, respawn;
  };
  // Modes 1, 6 and 7 have equal rows; only the light and speed flags checked below tell them
  // apart.
  const Row rows[] = {
      {1, ClockKind::CountDown, 600, 25, 5, true, true, true},   {2, ClockKind::CountUp, 600, 25, 5, true, true, true},
      {3, ClockKind::CountDown, 0, 25, 50, false, false, true},  {4, ClockKind::CountDown, 300, 25, 5, false, false, true},
      {5, ClockKind::CountUp, 500, 80, 5, true, false, false},   {6, ClockKind::CountDown, 600, 25, 5, true, true, true},
      {7, ClockKind::CountDown, 600, 25, 5, true, true, true},
  };
  for (const Row& row : rows) {
    arena::ModeRules r = arena::RulesForMode(row.mode);
    EXPECT_EQ(r.clock, row.clock) << row.mode;
    // The field is an optional, and an empty one never equals a number, so mode 3 has to set its 0
    // foods explicitly.
    EXPECT_EQ(r.maximumFoods, row.foods) << row.mode;
    EXPECT_EQ(r.initialSnakeCount, row.bots) << row.mode;
    EXPECT_EQ(r.initialBodyParts, row.parts) << row.mode;
    EXPECT_EQ(r.canTurnDeadSnakesIntoGhostfood, row.ghost) << row.mode;
    EXPECT_EQ(r.canSpawnNewFoodFromPickedupFoods, row.recycle) << row.mode;
    EXPECT_EQ(r.canRespawnDeadBots, row.respawn) << row.mode;
    EXPECT_EQ(r.countsEnemies, row.mode == 5);
    EXPECT_EQ(r.playerUsesLight, row.mode == 6);
    EXPECT_EQ(r.fastSnakes, row.mode == 7);
  }
  // For an unknown mode the optionals checked here stay empty, which differs from a set 0 or
  // false.
  for (int mode : {0, 8, 9, -3}) {
    arena::ModeRules r = arena::RulesForMode(mode);
    EXPECT_EQ(r.clock, ClockKind::None) << mode;
    EXPECT_FALSE(r.maximumFoods.has_value());
    EXPECT_FALSE(r.initialSnakeCount.has_value());
    EXPECT_FALSE(r.canTurnDeadSnakesIntoGhostfood.has_value()) << mode;
    EXPECT_FALSE(r.canSpawnNewFoodFromPickedupFoods.has_value());
    EXPECT_FALSE(r.canRespawnDeadBots.has_value());
  }
}

}  // namespace
