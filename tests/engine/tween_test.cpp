// Tweens: timing, easing, loops, ordering, kill rules and dead targets.

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// Plays tweens on the fixture's engine in steps of 0.1 s and checks the values they write, the
// callbacks they raise and what their handles report. Values read midway come from tweens set to
// Ease::Linear, so the expected number is simply steps × 0.1 / duration, scaled to the range.
// Tweens on plain floats write straight into a test's local variables, which therefore have to
// outlive the last step.
constexpr double kFrame = 0.1;  // long frames keep the arithmetic readable

class TweenTest : public test::EngineTest {
 protected:
  // The base constructor has already run, so engine() can be used here, and the test body can
  // start tweens at once.
  TweenTest() { Tweens::Install(engine()); }

  // A float tween on `value`, tied to `target`.
  Tween FloatTo(float& value, float to, float duration, const engine::TweenTarget& target = {}) {
    // Both lambdas hold a reference to the caller's float, not a copy: the getter supplies the
    // start and the setter writes each new value.
    return Tweens::To<float>(
        target, [&value] { return value; }, [&value](const float& v) { value = v; }, to, duration);
  }
};

TEST_F(TweenTest, MovesFromWhereTheObjectIsWhenTheTweenFirstRuns) {
  GameObject& o = engine::CreateGameObject("Coin");
  Tween move = Tweens::Move(o.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  o.transform().SetPosition({2, 0, 0});  // before the first run: the tween starts from here
  // One tenth of the way from 2 to 10 is 2 + 8 × 0.1 = 2.8. A start taken when the tween was
  // created, at x = 0, would give 1.0 instead.
  Step(1, kFrame);
  EXPECT_NEAR(o.transform().position().x, 2.8f, 1e-4f);
  Step(4, kFrame);
  EXPECT_NEAR(o.transform().position().x, 6.0f, 1e-4f);
  EXPECT_TRUE(move.IsActive());
  // 0.1 has no exact binary form, so ten steps need not add up to exactly 1. The tween must still
  // finish on the tenth and land on the end value without a rounding error.
  Step(5, kFrame);
  EXPECT_EQ(o.transform().position(), Vector3(10, 0, 0));  // exactly the end, after exactly the duration
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledOnRequest) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 1, 1.0f).SetEase(Ease::Linear);
  FloatTo(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // Set after both tweens exist, so it must affect tweens already under way: 5 × 0.1 × 0.5 = 0.25
  // for the scaled one.
  engine::Time::SetTimeScale(0.5f);
  Step(5, kFrame);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  struct Case {
    Ease ease;
    float atQuarter, atHalf;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},          {Ease::InQuad, 0.0625f, 0.25f},   {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},      {Ease::InCubic, 0.015625f, 0.125f}, {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},    {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f}, {Ease::InOutSine, 0.1464466f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, unlike the points between. A sine curve has to meet this too,
    // although its formula can leave a small rounding error at 1.
    EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
  }
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  float restart = 0, yoyo = 0, endless = 0;
  int restartDone = 0, yoyoDone = 0, endlessDone = 0;
  FloatTo(restart, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
  FloatTo(yoyo, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
  Tween forever = FloatTo(endless, 1, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    ++endlessDone;
  });
  // At 1.5 s both are halfway through their second play, one going up and one coming down. The
  // values only differ at 2.0 s, where the restarting tween ends on 1 and the yoyo tween is back
  // at 0.
  Step(15, kFrame);
  EXPECT_NEAR(restart, 0.5f, 1e-4f);
  EXPECT_NEAR(yoyo, 0.5f, 1e-4f);  // on its way back
  Step(5, kFrame);
  EXPECT_EQ(restart, 1.0f);
  EXPECT_EQ(yoyo, 0.0f);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(yoyoDone, 1);
  // 53 steps in total. Every even play runs back, so 0.3 s into the sixth the value is 1 - 0.3 =
  // 0.7. An endless tween never completes, hence no OnComplete call.
  Step(33, kFrame);
  EXPECT_NEAR(endless, 0.7f, 1e-3f);  // 5.3 s: forwards in its sixth play
  EXPECT_TRUE(forever.IsActive());
  EXPECT_EQ(endlessDone, 0);
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWinsAndKillsFollowStartOrder) {
  GameObject& bar = engine::CreateGameObject("Bar");
  float fill = 0.5f;
  std::vector<std::string> order;
  FloatTo(fill, 0.8f, 0.5f, bar).OnComplete([&] { order.push_back("to 0.8"); });
  FloatTo(fill, 1.0f, 0.5f, bar).OnComplete([&] { order.push_back("to 1"); });
  Step(5, kFrame);
  EXPECT_EQ(fill, 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"to 0.8", "to 1"}));

  order.clear();
  FloatTo(fill, 0.0f, 1.0f, bar).OnComplete([&] { order.push_back("first"); });
  FloatTo(fill, 0.5f, 1.0f, bar).OnComplete([&] { order.push_back("second"); });
  // Only 0.2 s of 1 s has passed, so both tweens are still running when Kill ends them. Its result
  // counts just these two, not the pair that finished earlier.
  Step(2, kFrame);
  EXPECT_EQ(Tweens::Kill(bar, true), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(fill, 0.5f);  // each jumped to its end, the last one last
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletionStep) {
  float alpha = 1;
  bool completed = false;
  Tween fade = FloatTo(alpha, 0, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  Step(3, kFrame);
  fade.Kill();
  // Ten more steps would carry a running tween past its end, so a value still at 1 - 0.3 = 0.7
  // proves that it stopped.
  Step(10, kFrame);
  EXPECT_NEAR(alpha, 0.7f, 1e-5f);
  EXPECT_FALSE(completed);
  fade.Kill(true);  // a handle of an ended tween does nothing
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
  GameObject& toast = engine::CreateGameObject("Toast");
  int writes = 0;
  bool completed = false;
  Tween move = Tweens::To<float>(
                   toast, [] { return 0.0f; }, [&](const float&) { ++writes; }, 1.0f, 1.0f)
                   .OnComplete([&] { completed = true; });
  Step(2, kFrame);
  EXPECT_EQ(writes, 2);
  engine::Destroy(toast);  // on its way out for the rest of this frame already
  Step(1, kFrame);
  // Two seconds are well past the 1 s duration, so a tween that merely skipped its writes would
  // have completed by now.
  Step(20, kFrame);
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.IsActive());
  move.Kill(true);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbacksMayStartAndEndTweens) {
  GameObject& card = engine::CreateGameObject("Card");
  bool flippedBack = false;
  // A flip: turn to 90 degrees, then back, swapping sides at the turn.
  Tweens::Rotate(card.transform(), {0, 90, 0}, 0.2f).OnComplete([&] {
    // Starts a tween while the engine is still handling the end of another. The inner lambda
    // outlives this call, which works because flippedBack belongs to the test body.
    Tweens::Rotate(card.transform(), {0, 0, 0}, 0.2f).OnComplete([&] { flippedBack = true; });
  });
  float value = 0;
  // Declared before it is assigned because the callback captures the variable itself. By the first
  // update it holds the running tween's handle.
  Tween selfKilling;
  selfKilling = FloatTo(value, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    // The small margin absorbs rounding, so the kill comes on the third step and not on the
    // fourth, at 0.4.
    if (value >= 0.3f - 1e-6f) selfKilling.Kill();
  });
  Step(2, kFrame);
  EXPECT_NEAR(card.transform().eulerAngles().y, 90.0f, 1e-3f);
  Step(2, kFrame);
  EXPECT_TRUE(flippedBack);
  EXPECT_NEAR(glm::length(card.transform().rotation() - engine::kIdentityRotation), 0.0f, 1e-5f);
  EXPECT_NEAR(value, 0.3f, 1e-5f);
  EXPECT_FALSE(selfKilling.IsActive());
}

TEST_F(TweenTest, ValueTweenAndTransformHelpers) {
  GameObject& panel = engine::CreateGameObject("Panel");
  std::vector<int> percents;
  Tweens::Value(0.0f, 0.1f, 0.5f, [&](float fill) { percents.push_back(static_cast<int>(fill * 100)); });
  Tweens::Scale(panel.transform(), 0.5f, 0.3f);
  Tweens::MoveLocal(panel.transform(), {0, 4, 0}, 0.3f);
  Step(5, kFrame);
  EXPECT_EQ(percents.back(), 10);
  // One call per step, with no extra one at the start or the end.
  EXPECT_EQ(percents.size(), 5u);
  EXPECT_EQ(panel.transform().localScale(), Vector3(0.5f));
  EXPECT_EQ(panel.transform().localPosition(), Vector3(0, 4, 0));
  // Both tweens on the panel ended after three of the five steps, so none is left to count.
  EXPECT_EQ(Tweens::Kill(panel), 0);
}

TEST_F(TweenTest, BadValuesAreRefused) {
  float value = 0;
  for (float bad : {-1.0f, std::nanf(""), INFINITY}) {
    Tween t = FloatTo(value, 1, bad);
    EXPECT_FALSE(t.IsActive());
  }
  Tween t = FloatTo(value, 1, 1.0f).SetLoops(0).SetLoops(-2);
  // Three refused durations and two refused loop counts make five errors. Among negative counts -1
  // is the endless one, so -2 is an error, and a refused count leaves the single play in place.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 5);
  Step(10, kFrame);
  EXPECT_EQ(value, 1.0f);  // still played once
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
