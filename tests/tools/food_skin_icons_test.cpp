// The food skins' catalog against their art: the foods a skin spreads over the
// arena are the ones its picker icon shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "output.h"

namespace {

TEST(FoodSkinIconsTest, EachSkinsArenaSpritesAreTheFoodsItsIconShows) {
  std::ifstream file(std::filesystem::path(SNAKE_SOURCE_DIR) / "assets/catalogs/skins.json");
  ASSERT_TRUE(file);
  const nlohmann::json skins = nlohmann::json::parse(file)["availableFoodSkins"];
  const std::vector<std::set<int>> icons = gen::FoodSkinIconShapes();
  ASSERT_EQ(skins.size(), icons.size());
  for (size_t i = 0; i < skins.size(); ++i) {
    SCOPED_TRACE("food skin " + std::to_string(i));
    EXPECT_EQ(skins[i]["mainIcon"], "sprites/food/food_skin_" + std::to_string(i) + "_icon.png");
    std::set<std::string> shown;
    for (int shape : icons[i]) shown.insert("sprites/food/food_" + std::to_string(shape) + ".png");
    const std::set<std::string> listed = skins[i]["availableIcons"].get<std::set<std::string>>();
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(skins[i]["availableIcons"].size(), listed.size()) << "a sprite listed twice";
  }
}

}  // namespace
