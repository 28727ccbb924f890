// The smoothing step, turning and the curves that the camera and the food follow.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "arena/camera_curves.h"
#include "arena/easing.h"
#include "arena/heading.h"
#include "arena/smooth_damp.h"

namespace {

using engine::Vector3;

TEST(SmoothDampTest, ANormalStepApproachesWithoutSnapping) {
  struct Case {
    float current, target;
  };
  // The pairs cover both directions and a change of sign. The velocity starts at rest for each
  // pair, because the step reads it and writes it back.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{-5, 3}, Case{3, -5}}) {
    float velocity = 0;
    float next = arena::SmoothDamp(c.current, c.target, velocity, 0.12f, 1.0f / 60.0f);
    EXPECT_GT(std::abs(next - c.current), 0.0f) << c.current << " -> " << c.target;
    EXPECT_LT(std::abs(next - c.current), std::abs(c.target - c.current)) << c.current << " -> " << c.target;
    EXPECT_NE(velocity, 0.0f);
  }
  // One step from rest, worked by hand: 0 → 1 with T 0.12 at 60 frames per second.
  float velocity = 0;
  // The spring rate is 2 / 0.12 = 16.67, times 1/60 s gives 0.2778, and the decay factor is about
  // 0.7577. The new value is 1 − 1.2778 × 0.7577 ≈ 0.0319.
  EXPECT_NEAR(arena::SmoothDamp(0, 1, velocity, 0.12f, 1.0f / 60.0f), 0.03188f, 1e-4f);
  EXPECT_NEAR(velocity, 3.5077f, 1e-3f);
}

TEST(SmoothDampTest, ConvergesWithoutPassingTheTarget) {
  // A smooth time of 0 must also give a finite approach. The 600 frames are 10 s, far longer than
  // the longest smooth time of 0.3 s.
  for (float smoothTime : {0.0f, 0.04f, 0.12f, 0.3f}) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
      value = arena::SmoothDamp(value, 10, velocity, smoothTime, 1.0f / 60.0f);
      ASSERT_LE(value, 10.0f) << "T " << smoothTime << " frame " << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f) << "T " << smoothTime;
  }
}

TEST(SmoothDampTest, AStepThatWouldOvershootLandsOnTheTargetAndStops) {
  float velocity = 500;  // far too fast for the distance left
  EXPECT_EQ(arena::SmoothDamp(9.9f, 10, velocity, 0.12f, 1.0f / 60.0f), 10.0f);
  // The speed has to be cleared too, or the next step would start with it and leave the target
  // again. The negative pair below checks the same stop from the other side.
  EXPECT_EQ(velocity, 0.0f);
  velocity = -500;
  EXPECT_EQ(arena::SmoothDamp(-9.9f, -10, velocity, 0.12f, 1.0f / 60.0f), -10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

// The body pass steps x and y in two lanes; the match must stay the very same, so it
// must give the bits of the plain step, overshoots and stops included.
TEST(SmoothDampTest, TheTwoLaneStepGivesThePlainStepsBits) {
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> any(-50.0f, 50.0f), small(-0.01f, 0.01f), unit(0.0f, 1.0f);
  for (int i = 0; i < 20000; ++i) {
    const float smoothTime = 0.05f + unit(random), dt = 0.001f + 0.05f * unit(random);
    const arena::SmoothDampStep step(smoothTime, dt);
    // Near targets and still values too, where a step overshoots and stops.
    const float cx = any(random), cy = any(random);
    const float tx = i % 3 == 0 ? cx + small(random) : any(random), ty = i % 5 == 0 ? cy : any(random);
    float vx = i % 7 == 0 ? 0.0f : any(random), vy = any(random);
    float plainVx = vx, plainVy = vy;
    const float plainX = step.Apply(cx, tx, plainVx), plainY = step.Apply(cy, ty, plainVy);
    float x = cx, y = cy;
    step.Apply(x, y, tx, ty, vx, vy);
    ASSERT_EQ(bits(x), bits(plainX)) << i;
    ASSERT_EQ(bits(y), bits(plainY)) << i;
    ASSERT_EQ(bits(vx), bits(plainVx)) << i;
    ASSERT_EQ(bits(vy), bits(plainVy)) << i;
  }
}

TEST(HeadingTest, TurnsAFractionOfTheShortestWay) {
  struct Case {
    float current, wanted, fraction, expected;
  };
  // From 350 to 10 the short way is +20, so half of it gives 360: the result is not wrapped back
  // to 0. The reverse, 10 to 350, goes −20 and ends at 0.
  for (Case c : {Case{0, 90, 0.05f, 4.5f}, Case{350, 10, 0.5f, 360}, Case{10, 350, 0.5f, 0}, Case{0, 180, 1, 180},
                 Case{90, 90, 0.3f, 90}, Case{0, -90, 0.03f, -2.7f}}) {
    EXPECT_NEAR(arena::TurnTowards(c.current, c.wanted, c.fraction), c.expected, 1e-4f)
        << c.current << " towards " << c.wanted;
  }
  EXPECT_NEAR(arena::TurnFraction(1.0f / 60.0f, 3, 1), 0.05f, 1e-6f);
  EXPECT_NEAR(arena::TurnFraction(1.0f / 60.0f, 3, 0.6f), 0.03f, 1e-6f);
  // 1 s × 3 would be 3; the cap at 1 keeps a long frame from turning past the wanted heading.
  EXPECT_EQ(arena::TurnFraction(1.0f, 3, 1), 1.0f);
  EXPECT_EQ(arena::HeadingOf(Vector3(0, 0, 0)), 0.0f);
  EXPECT_EQ(arena::HeadingOf(Vector3(0, 0, 5)), 0.0f);  // z never turns the head
  EXPECT_NEAR(arena::HeadingOf(Vector3(0, 2, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(arena::HeadingOf(Vector3(-1, -1, 0)), -135.0f, 1e-4f);
  EXPECT_EQ(arena::NormalizedOrZero(Vector3(0.000001f, 0, 0)), Vector3(0.0f));
}

TEST(CameraCurvesTest, SizeByLengthUnzoomFadeAndShake) {
  // One unit of size comes with each 75 segments above the starting length: (80 − 5) / 75 = 1. At
  // 755 the quotient is exactly the upper limit of 10.
  EXPECT_FLOAT_EQ(arena::AdditionalCameraSize(80, 5), 1.0f);
  EXPECT_FLOAT_EQ(arena::AdditionalCameraSize(755, 5), 10.0f);
  EXPECT_FLOAT_EQ(arena::AdditionalCameraSize(3000, 5), 10.0f);
  EXPECT_FLOAT_EQ(arena::AdditionalCameraSize(3, 5), 0.0f);  // boosted below the start
  EXPECT_FLOAT_EQ(arena::AdditionalCameraSize(125, 50), 1.0f);

  EXPECT_FLOAT_EQ(arena::UnzoomValue(0, 6, 0), 0.0f);
  EXPECT_FLOAT_EQ(arena::UnzoomValue(0, 6, 0.5f), 3.0f);  // 1 s in: symmetric ease
  EXPECT_FLOAT_EQ(arena::UnzoomValue(0, 6, 1.5f), 6.0f);
  EXPECT_FLOAT_EQ(arena::UnzoomValue(6, 0, 1), 0.0f);

  EXPECT_FLOAT_EQ(arena::FadeoutSize(12, 0), 12.0f);
  // The size grows by at most 3.5, and half of that, 1.75, is reached at 0.5.
  EXPECT_FLOAT_EQ(arena::FadeoutSize(12, 0.5f), 13.75f);
  EXPECT_FLOAT_EQ(arena::FadeoutSize(12, 4), 15.5f);

  EXPECT_FLOAT_EQ(arena::ShakePower(0.25f, 0, 1.2f), 0.25f);
  // Halfway through, the power is the mean of 0.25 and the end value 0.01, so the shake does not
  // fade to zero.
  EXPECT_NEAR(arena::ShakePower(0.25f, 0.6f, 1.2f), 0.13f, 1e-6f);
  EXPECT_FLOAT_EQ(arena::ShakePower(0.25f, 1.2f, 1.2f), 0.01f);
}

TEST(EasingTest, PingPongAndSmoothStep) {
  struct Case {
    float t, expected;
  };
  // With length 1 the value rises to 1 and falls back to 0 in a period of 2: 1.5 gives 0.5 on the
  // way down, and 2.75 is 0.75 into the next rise.
  for (Case c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0}, Case{2.75f, 0.75f}})
    EXPECT_NEAR(arena::PingPong(c.t, 1), c.expected, 1e-5f) << c.t;
  EXPECT_FLOAT_EQ(arena::SmoothStep(1, 1.3f, 0.5f), 1.15f);
  EXPECT_FLOAT_EQ(arena::SmoothStep(2, 4, -1), 2.0f);
  EXPECT_FLOAT_EQ(arena::SmoothStep(2, 4, 7), 4.0f);
}

}  // namespace
