// The level table and the XpManager service.

#include "data/xp_manager.h"

#include "tests/support/engine_fixture.h"

namespace {

using data::XpManager;

// A threshold belongs to the level it opens: 199 is level 1 and 200 is level 2. Negative XP stays
// at level 1. Level 10 is the last, and its next threshold stays 1000000 even when the XP is
// already beyond it.
TEST(XpLevels, LevelAndNextThresholdFollowTheTable) {
  struct Row {
    int xp;
    int level;
    int next;
  };
  for (Row r : {Row{-5, 1, 200}, Row{0, 1, 200}, Row{199, 1, 200}, Row{200, 2, 500}, Row{499, 2, 500},
                Row{500, 3, 1100}, Row{1100, 4, 2300}, Row{2300, 5, 4700}, Row{4700, 6, 9500}, Row{9500, 7, 19100},
                Row{19100, 8, 38300}, Row{38300, 9, 76700}, Row{76699, 9, 76700}, Row{76700, 10, 1000000},
                Row{2147483647, 10, 1000000}, Row{-2147483647 - 1, 1, 200}}) {
    EXPECT_EQ(XpManager::GetLevelByXP(r.xp), r.level) << r.xp;
    EXPECT_EQ(XpManager::GetNextLevelXP(r.xp), r.next) << r.xp;
  }
  // Checks the table against a formula whose step doubles: k = 1 gives 300 - 100 = 200, k = 4
  // gives 2400 - 100 = 2300, k = 9 gives 76800 - 100 = 76700.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(XpManager::kLevelThresholds[static_cast<size_t>(k - 1)], 300 * (1 << (k - 1)) - 100);
}

class XpManagerTest : public test::EngineTest {};

TEST_F(XpManagerTest, NewestManagerIsTheInstanceAndSurvivesSceneLoads) {
  EXPECT_EQ(XpManager::instance(), nullptr);
  auto& first = engine::CreateGameObject("Xp").AddComponent<XpManager>();
  EXPECT_EQ(XpManager::instance(), &first);
  auto& second = engine::CreateGameObject("Xp2").AddComponent<XpManager>();
  EXPECT_EQ(XpManager::instance(), &second);
  engine().scenes().Register("Next", 0, [] {});
  engine().scenes().LoadScene("Next");
  Step();
  EXPECT_EQ(XpManager::instance(), &second);
  engine::Destroy(second.gameObject());
  Step();
  // Destroying the newest manager leaves no instance; the role does not pass back to the first
  // one.
  EXPECT_EQ(XpManager::instance(), nullptr);
}

}  // namespace
