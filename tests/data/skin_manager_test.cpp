// The scene's skin catalog: look-ups by index, random skins, and indices from the
// saved state that lie outside the catalog.

#include "data/skin_manager.h"

#include <set>

#include "data/save_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace data;

// Three skins but two pictures, two backgrounds and two foods, so index 2 is valid for skins
// alone. Only the second food gets bigSize 4; the first keeps its default, which lets a test tell
// which entry came back.
SkinCatalog ThreeSkins() {
  SkinCatalog c;
  for (int i = 0; i < 3; ++i)
    c.characterSkin.push_back({"head" + std::to_string(i), "body" + std::to_string(i), i * 100});
  c.profilePictureDatas = {{"avatar0", 0}, {"avatar1", 50}};
  c.availableBackgrounds = {{"floor0", "icon0"}, {"floor1", "icon1"}};
  FoodSkin food;
  food.availableIcons = {"food0"};
  c.availableFoodSkins = {food, food};
  c.availableFoodSkins[1].bigSize = 4;
  return c;
}

class SkinManagerTest : public test::EngineTest {
 protected:
  SkinManager& Make() { return engine::CreateGameObject("Skins").AddComponent<SkinManager>(ThreeSkins()); }
};

TEST_F(SkinManagerTest, CatalogOfTheSceneAnswersByIndex) {
  SkinManager& skins = Make();
  EXPECT_EQ(SkinManager::Instance(), &skins);
  EXPECT_EQ(skins.totalAvailableSkins, 3);
  EXPECT_EQ(skins.GetHeadSkin(2), "head2");
  EXPECT_EQ(skins.GetBodySkin(1), "body1");
  EXPECT_EQ(skins.GetFoodSkin(1).bigSize, 4);
  EXPECT_EQ(skins.GetProfilePicture(1).picture, "avatar1");
  // GetBackground takes no index: it reads pilSkinId from the saved game state, so the test has to
  // set that first.
  SaveSystem::Instance().gameData().GetGameDatabase().pilSkinId = 1;
  EXPECT_EQ(skins.GetBackground(), "floor1");
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SkinManagerTest, RandomSkinIsDrawnForEachCallAlone) {
  SkinManager& skins = Make();
  std::set<std::string> heads;
  bool mixed = false;
  for (int i = 0; i < 200; ++i) {
    std::string head = skins.GetHeadSkin(-1);
    std::string body = skins.GetBodySkin(-1);
    heads.insert(head);
    // Compares the final digits, so "head1" with "body2" counts as mixed. This works while the
    // catalog has fewer than eleven skins.
    mixed |= head.back() != body.back();
  }
  EXPECT_EQ(heads.size(), 3u);
  EXPECT_TRUE(mixed);
}

TEST_F(SkinManagerTest, IndexOutsideTheCatalogLogsAndAnswersTheFirstEntry) {
  SkinManager& skins = Make();
  // 3 is one past the last skin. -2 stands for the negatives because -1 is a valid request for a
  // random skin.
  for (int index : {3, 99, -2}) {
    log().Clear();
    EXPECT_EQ(skins.GetHeadSkin(index), "head0") << index;
    EXPECT_EQ(skins.GetFoodSkin(index).bigSize, 3) << index;
    EXPECT_EQ(skins.GetProfilePicture(index).picture, "avatar0") << index;
    // One error for each of the three look-ups above, counted from the Clear at the top of the
    // loop.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 3) << index;
  }
  SaveSystem::Instance().gameData().GetGameDatabase().pilSkinId = 7;
  EXPECT_EQ(skins.GetBackground(), "floor0");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Floor 7 is not in the catalog of 2"));
  // The fallback is for the answer alone; the saved index is not rewritten to 0.
  EXPECT_EQ(SaveSystem::Instance().gameData().GetGameDatabase().pilSkinId, 7);
}

TEST_F(SkinManagerTest, EachSceneHasItsOwnCatalog) {
  Make();
  // The scene's setup is empty, so no manager exists in it until Make is called again.
  engine().scenes().Register("Next", 0, [] {});
  engine().scenes().LoadScene("Next");
  Step();
  EXPECT_EQ(SkinManager::Instance(), nullptr);
  SkinManager& next = Make();
  EXPECT_EQ(SkinManager::Instance(), &next);
}

}  // namespace
