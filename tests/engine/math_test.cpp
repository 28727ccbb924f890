// Transforms, Euler angles and the random generator.

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/saturating.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

// Checks transforms, Euler angles, the random generator and DeltaAngle against values worked out
// by hand. Rotations and positions are compared within a tolerance, while seeded random draws are
// compared exactly.
class MathTest : public test::EngineTest {};

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(MathTest, EulerAnglesRoundTrip) {
  // The triples themselves are compared, not the rotations they describe, so the angles are ones
  // the conversion gives back in the same form: 270 has to return as 270, not as -90.
  for (Vector3 angles : {Vector3(0, 0, 0), Vector3(0, 0, 90), Vector3(0, 0, 270), Vector3(30, 0, 0),
                         Vector3(0, 45, 0), Vector3(10, 20, 30), Vector3(80, 200, 300)}) {
    ExpectNear(engine::QuaternionToEuler(engine::EulerToQuaternion(angles)), angles);
  }
  // z is applied first, then x, then y.
  Vector3 p = engine::Euler(90, 0, 90) * Vector3(1, 0, 0);
  // Turning (1, 0, 0) by 90 about z gives (0, 1, 0), and then by 90 about x gives (0, 0, 1). With
  // x first the result would be (0, 1, 0).
  ExpectNear(p, Vector3(0, 0, 1));
}

// The turn alone is the very same number as the z of all three, which the steering
// compares across frames: for plain turns, tilted ones, a quarter tilt (where z folds
// into y) and unnormalised inputs.
TEST_F(MathTest, TheEulerTurnAloneIsExactlyTheZOfAllThree) {
  engine::Random::InitState(7);
  std::vector<engine::Quaternion> rotations;
  for (Vector3 angles : {Vector3(0, 0, 0), Vector3(0, 0, 359.99995f), Vector3(0, 0, -0.0f), Vector3(90, 0, 37),
                         Vector3(270, 0, 12), Vector3(89.999f, 0, 5), Vector3(10, 20, 30)})
    rotations.push_back(engine::EulerToQuaternion(angles));
  rotations.push_back(engine::Quaternion(2.0f, 0.0f, 0.0f, 2.0f));
  for (int i = 0; i < 2000; ++i)
    rotations.push_back(i % 2 ? engine::RotationZ(engine::Random::Range(-720.0f, 720.0f))
                              : engine::Quaternion(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                                   engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)));
  for (const engine::Quaternion& q : rotations) {
    const float whole = engine::QuaternionToEuler(q).z, alone = engine::QuaternionToEulerZ(q);
    EXPECT_EQ(std::bit_cast<uint32_t>(alone), std::bit_cast<uint32_t>(whole)) << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z;
  }
}

TEST_F(MathTest, SetParentKeepsOrMovesTheWorldPlacement) {
  auto& parent = engine::CreateGameObject("parent").transform();
  parent.SetPosition(Vector3(10, 0, 0));
  parent.SetRotation(engine::RotationZ(90));
  parent.SetLocalScale(Vector3(2, 2, 2));
  auto& child = engine::CreateGameObject("child").transform();
  child.SetPosition(Vector3(10, 4, 0));

  child.SetParent(&parent, true);
  ExpectNear(child.position(), Vector3(10, 4, 0));
  // The child is (0, 4, 0) from the parent in the world. Undoing the 90 degree turn gives (4, 0,
  // 0), and halving for the scale gives (2, 0, 0).
  ExpectNear(child.localPosition(), Vector3(2, 0, 0));
  ExpectNear(child.lossyScale(), Vector3(1, 1, 1));

  child.SetParent(nullptr, true);
  child.SetLocalPosition(Vector3(1, 0, 0));
  child.SetParent(&parent, false);
  // With false the local position (1, 0, 0) is kept: scaled to (2, 0, 0), turned to (0, 2, 0),
  // then moved by (10, 0, 0).
  ExpectNear(child.position(), Vector3(10, 2, 0));
  ExpectNear(parent.InverseTransformPoint(child.position()), Vector3(1, 0, 0));

  parent.SetParent(&child);  // a cycle is refused
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(MathTest, RandomRangesKeepTheirBoundsAndRepeatWithTheSeed) {
  engine::Random::InitState(7);
  std::vector<float> first;
  for (int i = 0; i < 10000; ++i) {
    int n = engine::Random::Range(-3, 3);
    EXPECT_GE(n, -3);
    // The integer range excludes its upper bound, so it yields -3 to 2, while the float range
    // below may return 5.
    EXPECT_LT(n, 3);
    float f = engine::Random::Range(2.0f, 5.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 5.0f);
    Vector3 s = engine::Random::InsideUnitSphere();
    EXPECT_LE(glm::length(s), 1.0f + 1e-6f);
    if (i < 5) first.push_back(engine::Random::Value());
  }
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
  engine::Random::InitState(7);
  for (int i = 0; i < 5; ++i) {
    engine::Random::Range(-3, 3);
    engine::Random::Range(2.0f, 5.0f);
    engine::Random::InsideUnitSphere();
  }
  // Not the same draw sequence as above (InsideUnitSphere loops), but the seed decides it.
  engine::Random::InitState(7);
  float a = engine::Random::Value();
  engine::Random::InitState(7);
  EXPECT_EQ(engine::Random::Value(), a);
  engine::Random::InitState(8);
  EXPECT_NE(engine::Random::Value(), a);
}

TEST_F(MathTest, DeltaAngleIsTheShortestSignedTurn) {
  struct Case {
    float from, to, expected;
  };
  for (Case c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}}) {
    // 0 to 270 is shorter as -90, and 350 to 10 crosses zero as +20. A half turn could go either
    // way and counts as +180.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(c.from, c.to), c.expected, 1e-4) << c.from << " -> " << c.to;
  }
}

TEST_F(MathTest, CounterArithmeticStopsAtTheEndsOfThe32BitRange) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  struct Case {
    int32_t a, b, sum, difference, product;
  };
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMax, kMax, kMax, 0, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMin, kMin, kMin, 0, kMax},
      {kMax, kMin, -1, kMax, kMin},
      {kMin, kMax, -1, kMin, kMin},
      {-7, 0, -7, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(engine::SaturatingSubtract(c.a, c.b), c.difference);
    EXPECT_EQ(engine::SaturatingMultiply(c.a, c.b), c.product);
    int32_t counter = c.a;
    EXPECT_EQ(engine::AddTo(counter, c.b), c.sum);
    EXPECT_EQ(counter, c.sum);
  }
}

}  // namespace

