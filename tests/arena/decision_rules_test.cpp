// The geometry behind bot decisions, the spawn grid and the joystick.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "arena/bot_rules.h"
#include "arena/joystick_math.h"
#include "arena/moments.h"
#include "arena/spawn_grid.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(BotRulesTest, EvasionPointLiesBehindTheHead) {
  EXPECT_EQ(arena::EvasionPoint(Vector3(0, 0, 0), Vector3(4, 0, 0)), Vector3(-10, 0, 0));
  EXPECT_EQ(arena::EvasionPoint(Vector3(10, 10, 0), Vector3(10, 12, 0)), Vector3(10, 5, 0));
}

TEST(BotRulesTest, ClosestPointFirstWinsATie) {
  std::vector<Vector3> points{{3, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(arena::ClosestIndex(points, Vector3(0)), 3);  // z counts too
  points.pop_back();
  EXPECT_EQ(arena::ClosestIndex(points, Vector3(0)), 1);  // (0,2) and (-2,0) tie: the first
  EXPECT_EQ(arena::ClosestIndex({}, Vector3(0)), -1);
}

TEST(BotRulesTest, RetargetCooldownBounds) {
  struct Case {
    float u1, u2, lower, upper;
  };
  for (Case c : {Case{0.5f, 0.5f, 10, 30}, Case{0.81f, 0.5f, 2, 30}, Case{0.5f, 0.9f, 10, 20}, Case{0.8f, 0.8f, 10, 30},
                 Case{1, 1, 2, 20}}) {
    arena::CooldownBounds b = arena::RetargetCooldownBounds(c.u1, c.u2);
    EXPECT_EQ(b.lower, c.lower) << c.u1;
    EXPECT_EQ(b.upper, c.upper) << c.u2;
  }
}

// A bot's cooldowns and boosts: each moment comes due once, whatever order they were
// added in, and none before its time.
TEST(BotRulesTest, MomentsComeDueOnceEachInTheirTime) {
  arena::Moments moments;
  EXPECT_FALSE(moments.TakeDue(1e9));
  for (double at : {5.0, 1.0, 3.0, 1.0, 8.0}) moments.Add(at);
  struct Case {
    double now;
    int due;
  };
  for (const Case& c : {Case{0.5, 0}, Case{1.0, 2}, Case{2.9, 0}, Case{6.0, 2}, Case{7.9, 0}, Case{100.0, 1}}) {
    int due = 0;
    while (moments.TakeDue(c.now)) ++due;
    EXPECT_EQ(due, c.due) << "at " << c.now;
  }
  EXPECT_EQ(moments.size(), 0u);
  moments.Add(2.0);  // one added after the others went still comes
  EXPECT_FALSE(moments.TakeDue(1.0));
  EXPECT_TRUE(moments.TakeDue(2.0));
}

TEST(SpawnGridTest, EightByEightFromTheMinimumBounds) {
  std::set<float> xs, ys;
  for (int row = 0; row < arena::kSpawnGridSize; ++row)
    for (int column = 0; column < arena::kSpawnGridSize; ++column) {
      Vector3 p = arena::SpawnGridPoint(row, column, -93, -93);
      xs.insert(p.x);
      ys.insert(p.y);
      EXPECT_NE(p, Vector3(0)) << "no grid point may read as a failed draw";
    }
  EXPECT_EQ(xs, (std::set<float>{-78, -56, -34, -12, 10, 32, 54, 76}));
  EXPECT_EQ(ys, xs);
  EXPECT_EQ(arena::SpawnGridPoint(1, 0, -93, -93), Vector3(-78, -56, 0));  // the row fixes y
  EXPECT_EQ(arena::SpawnLocationName(0, 1), "SpawnLocation-2");
  EXPECT_EQ(arena::SpawnLocationName(1, 0), "SpawnLocation-2");
  EXPECT_EQ(arena::SpawnLocationName(7, 7), "SpawnLocation-64");
  EXPECT_FALSE(arena::SpawnWaits(10));
  EXPECT_TRUE(arena::SpawnWaits(11));
}

TEST(JoystickMathTest, InputFromThePointer) {
  const Vector2 centre(200, 150), radius(50, 50);
  struct Case {
    Vector2 pointer;
    float scale;
    Vector2 expected;
  };
  for (Case c : {Case{{250, 150}, 1, {1, 0}}, Case{{300, 150}, 1, {1, 0}},  // twice the radius: cut to 1
                 Case{{200, 175}, 1, {0, 0.5f}}, Case{{225, 150}, 2, {0.25f, 0}}, Case{{200, 150}, 1, {0, 0}},
                 Case{{100, 50}, 1, {-0.70710677f, -0.70710677f}}}) {
    Vector2 input = arena::JoystickInput(c.pointer, centre, radius, c.scale, 0);
    EXPECT_NEAR(input.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(input.y, c.expected.y, 1e-5f);
  }
  EXPECT_EQ(arena::JoystickInput({230, 150}, centre, radius, 1, 0.7f), Vector2(0));  // inside the dead zone
  EXPECT_EQ(arena::JoystickInput({230, 150}, centre, Vector2(0), 1, 0), Vector2(0));  // a ring of no size
}

TEST(JoystickMathTest, SteeringKeepsTheLastDirection) {
  arena::JoystickSteering s;
  s.helper = Vector2(0.3f, -0.2f);
  s.last = Vector3(0.3f, -0.2f, 0);
  // No finger: nothing changes, the snake keeps its course.
  s.Update(false, false, Vector2(0.9f, 0.9f));
  EXPECT_EQ(s.helper, Vector2(0.3f, -0.2f));
  // A finger resting on the ring's centre: the last direction stands in.
  s.Update(false, true, Vector2(0));
  EXPECT_EQ(s.helper, Vector2(0.3f, -0.2f));
  // A small but real input is used unchanged.
  s.Update(false, true, Vector2(0.01f, 0.02f));
  EXPECT_EQ(s.helper, Vector2(0.01f, 0.02f));
  EXPECT_EQ(s.last, Vector3(0.01f, 0.02f, 0));
  // A release stores the current vector; a later zero input falls back on it.
  s.Update(false, true, Vector2(-1, 0));
  s.Update(true, false, Vector2(0));
  EXPECT_EQ(s.last, Vector3(-1, 0, 0));
  s.Update(false, true, Vector2(0));
  EXPECT_EQ(s.helper, Vector2(-1, 0));
  // With no direction ever given, a zero input stays zero.
  arena::JoystickSteering fresh;
  fresh.Update(false, true, Vector2(0));
  EXPECT_EQ(fresh.helper, Vector2(0));
}

}  // namespace
