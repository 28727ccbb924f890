// The shop panels as the "Menu" scene builds them, drawn offscreen at 1280×720 in
// both languages, with the catalogs and the string table the game ships. To look at
// them yourself:
//   SNAKE_PANELS_PNG_DIR=/tmp/panels build/default/tests/test_content --gtest_filter='MenuPanelsLook*'

#include <SDL2/SDL.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/i18n/localization.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/tween/tween.h"
#include "menus/booster_shop.h"
#include "menus/customize_panel.h"
#include "menus/menu_manager.h"
#include "menus/wof_controller.h"
#include "tests/support/ui_fixture.h"

namespace {

using menus::MenuManager;

// Opens one panel after another in a freshly booted menu, draws it offscreen and judges the
// picture by its number of distinct colours. Boot seeds the save and starts the scene once; after
// that Reload sets the language and boots again for every panel, so no panel is drawn over an
// earlier one. The wheel takes a longer path, with a spin and a second picture of its result.
struct Look {
  const char* name;
  void (MenuManager::*open)();
};

// The names end up in failure traces and PNG file names, so they should stay unique and fit for a
// path.
const Look kLooks[] = {
    {"skins", &MenuManager::DisplaySkinPanel},       {"customize", &MenuManager::DisplayCustomizePanel},
    {"boosters", &MenuManager::DisplayBoosterPanel}, {"wheel", &MenuManager::DisplayWheelOfFortunePanel},
    {"tasks", &MenuManager::DisplayTaskPuup},
};

class MenuPanelsLookTest : public test::UiTest {
 protected:
  // The facilities, string tables and scenes must all be in place before a test calls Boot,
  // because the scene is built from them.
  MenuPanelsLookTest() {
    engine::Audio::InstallRecording(engine());
    engine::Tweens::Install(engine());
    engine::Animations::Install(engine());
    std::string error;
    EXPECT_TRUE(engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
    content::RegisterScenes(engine().scenes());
  }
  // The tables are loaded through static calls and would otherwise outlive this fixture and reach
  // the next test.
  ~MenuPanelsLookTest() override { engine::Localization::Reset(); }

  // A player part of the way through the meta-game.
  void Boot() {
    // Registered before Boot so that the save exists, with these values, by the time the menu
    // reads it.
    engine().scenes().AddStartupHook([] {
      data::SaveSystem::CreateInstance();
      data::GameData& state = data::SaveSystem::Instance().gameData();
      data::GameDatabase& game = state.GetGameDatabase();
      game.skinPurchaseId.Add(3);
      game.unzoom.upgradeStage = 4;
      game.magnet.upgradeStage = 2;
      game.foodSkinId = 1;
      state.GetProfile().coin = 420;
      state.GetPlayerActivityDatabase().totalCollectedFood = 35;
      for (data::TaskData task :
           {data::TaskData{"task_eat_food", 20, 30, data::TaskTypes::Food, data::TaskMode::Total, 10, 20, 30},
            data::TaskData{"task_kill_snakes", 5, 40, data::TaskTypes::Kill, data::TaskMode::Total, 0, 5, 40},
            data::TaskData{"task_play_games", 3, 10, data::TaskTypes::PlayGame, data::TaskMode::Total, 0, 3, 10}})
        state.GetPlayerActivityDatabase().taskSaveData.Add(task);
    });
    ASSERT_TRUE(engine().Boot("Menu"));
  }
  // The state is changed before booting, so the new scene is built in the given language; the half
  // second lets it settle.
  void Reload(data::Language language) {
    data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
    game.currentLanguage = language;
    game.lastSpinTime = data::DateTime();  // the wheel ready again
    ASSERT_TRUE(engine().Boot("Menu"));
    RunFor(0.5);
  }

  // How many distinct colours a band of the screen shows: a panel with its tiles,
  // labels and icons shows many, a blank or a dimmed screen few.
  static size_t Colours(SDL_Surface* surface, int yFrom, int yTo) {
    // Samples every third pixel both ways: rows 260 to 560 at a width of 1280 give 100 by 427
    // samples. The mask keeps the upper four bits of each channel, so 0x12 and 0x1f count as one
    // shade and slight blending doesn't inflate the count.
    std::set<uint32_t> seen;
    for (int y = yFrom; y < yTo; y += 3)
      for (int x = 0; x < kWidth; x += 3) seen.insert(PixelAt(surface, x, y) & 0xf0f0f0);
    return seen.size();
  }
};

TEST_F(MenuPanelsLookTest, EveryPanelDrawsItsContentInBothLanguages) {
  // Null when the variable isn't set, in which case the checks run but nothing is written.
  const char* directory = std::getenv("SNAKE_PANELS_PNG_DIR");
  Boot();
  for (data::Language language : {data::Language::English, data::Language::Farsi}) {
    SCOPED_TRACE(data::EnumName(language));
    for (const Look& look : kLooks) {
      SCOPED_TRACE(look.name);
      Reload(language);
      MenuManager& manager = *MenuManager::Instance;
      (manager.*look.open)();
      // Time for the opening animation, so that the panel is drawn in place and not halfway in.
      RunFor(0.8);
      SDL_Surface* surface = DrawOffscreen();
      ASSERT_NE(surface, nullptr);
      EXPECT_GT(Colours(surface, 260, 560), 60u);
      if (directory)
        engine::Render::SaveScreenshot(std::string(directory) + "/" + look.name + "_" + data::EnumName(language) +
                                       ".png");
      // Only the wheel has a second stage; the other panels are done here.
      if (look.open != &MenuManager::DisplayWheelOfFortunePanel) continue;
      // A spin, to the result.
      ASSERT_TRUE(menus::WofController::canSpinTheWheel);
      menus::WofController::instance->SpinTheWheel();
      // Outlasts the spin, as the result panel must be up before the next picture.
      RunFor(3.6);
      surface = DrawOffscreen();
      EXPECT_TRUE(menus::WofController::instance->ResultPanel->activeSelf());
      EXPECT_GT(Colours(surface, 260, 560), 60u);
      if (directory)
        engine::Render::SaveScreenshot(std::string(directory) + "/wheel_result_" + data::EnumName(language) + ".png");
    }
  }
}

}  // namespace
