// The arena's effect list: every effect id a catalog names is in it, and each
// booster pickup's effect has a look of its own.

#include <set>
#include <string>
#include <vector>

#include "content/effect_templates.h"
#include "data/catalogs/catalogs.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

class EffectListTest : public test::EngineTest {
 protected:
  EffectListTest() { test::InstallSceneFacilities(engine()); }

  // The sprites an effect's pieces show.
  std::set<std::string> SpritesOf(int id) {
    engine::GameObject& effect = engine::Instantiate(*content::EffectTemplates().at(static_cast<size_t>(id)));
    std::vector<engine::SpriteRenderer*> renderers;
    effect.GetComponentsInChildren(renderers);
    std::set<std::string> sprites;
    for (engine::SpriteRenderer* r : renderers)
      if (r->sprite()) sprites.insert(r->sprite()->name());
    return sprites;
  }
};

TEST_F(EffectListTest, EveryCatalogEffectIdIsInTheListAndEachPickupLooksItsOwn) {
  data::Catalogs catalogs;
  std::string error;
  ASSERT_TRUE(data::LoadCatalogs(std::string(SNAKE_SOURCE_DIR) + "/assets", catalogs, error)) << error;
  const int effects = static_cast<int>(content::EffectTemplates().size());
  std::set<std::string> othersLook;
  std::set<int> pickupIds;
  for (const data::BoosterData& booster : catalogs.boosterDatabase.boosterData) {
    SCOPED_TRACE(booster.key);
    EXPECT_GE(booster.vfxId, -1);
    EXPECT_LT(booster.vfxId, effects);
    if (booster.vfxId >= 0) {
      EXPECT_TRUE(pickupIds.insert(booster.vfxId).second) << "shared effect " << booster.vfxId;
    }
  }
  for (int id = 0; id < effects; ++id)
    if (!pickupIds.contains(id))
      for (const std::string& sprite : SpritesOf(id)) othersLook.insert(sprite);
  std::set<std::string> pickupsLook;
  for (int id : pickupIds) {
    SCOPED_TRACE(id);
    std::set<std::string> sprites = SpritesOf(id);
    ASSERT_EQ(sprites.size(), 1u);
    const std::string& sprite = *sprites.begin();
    EXPECT_FALSE(othersLook.contains(sprite)) << sprite;
    EXPECT_TRUE(pickupsLook.insert(sprite).second) << sprite;
  }
}

}  // namespace
