// The shop panels as the "Menu" scene builds them, with the catalogs and the string
// table the game ships: opened by the menu, and drawn offscreen at 1280×720 in both
// languages. To look at them yourself:
//   SNAKE_PANELS_PNG_DIR=/tmp/panels build/default/tests/test_content --gtest_filter='MenuPanelsScene*Languages'

#include <SDL2/SDL.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/scenes.h"
#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/i18n/localization.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/tween/tween.h"
#include "engine/ui/scrollbar.h"
#include "menus/booster_shop.h"
#include "menus/customize_panel.h"
#include "menus/menu_manager.h"
#include "menus/task_item.h"
#include "menus/ui_booster_item.h"
#include "menus/wof_controller.h"
#include "tests/support/ui_fixture.h"

namespace {

using menus::MenuManager;

// Boots the menu with a prepared save, opens panels through MenuManager and checks both what is
// drawn and what the widgets hold. The drawing test reboots for every panel and language, while
// the others stay in one scene, because they are about what a panel keeps or resets between
// closing and reopening. Calls that open, close or change a panel are followed by half a second or
// more of frames, since the results appear only once the animations and updates have run.
struct Look {
  const char* name;
  void (MenuManager::*open)();
};

// Each name is used in the failure trace and as part of the PNG file name.
const Look kLooks[] = {
    {"skins", &MenuManager::DisplaySkinPanel},       {"customize", &MenuManager::DisplayCustomizePanel},
    {"boosters", &MenuManager::DisplayBoosterPanel}, {"wheel", &MenuManager::DisplayWheelOfFortunePanel},
    {"tasks", &MenuManager::DisplayTaskPuup},
};

class MenuPanelsSceneTest : public test::UiTest {
 protected:
  // Everything the scene relies on is installed here, ahead of Boot: recorded audio, tweens,
  // animations, the shipped strings and the scene list.
  MenuPanelsSceneTest() {
    engine::Audio::InstallRecording(engine());
    engine::Tweens::Install(engine());
    engine::Animations::Install(engine());
    std::string error;
    EXPECT_TRUE(engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
    content::RegisterScenes(engine().scenes());
  }
  // Clears the statically held language tables so that they don't leak into later tests.
  ~MenuPanelsSceneTest() override { engine::Localization::Reset(); }

  // A player part of the way through the meta-game.
  void Boot() {
    // The tests below count on these numbers: 420 coins and three tasks, the first of which can be
    // collected at once and pays 30.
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
  // Language and spin time go into the save before the boot, so the rebuilt scene starts from
  // them.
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
    // Colours are reduced to four bits per channel before counting, at most 4096 in all, so that
    // smooth edges and faint gradients don't pass for content. The result is meant for a rough
    // threshold, not for an exact value.
    std::set<uint32_t> seen;
    for (int y = yFrom; y < yTo; y += 3)
      for (int x = 0; x < kWidth; x += 3) seen.insert(PixelAt(surface, x, y) & 0xf0f0f0);
    return seen.size();
  }
};

TEST_F(MenuPanelsSceneTest, EveryPanelDrawsItsContentInBothLanguages) {
  const char* directory = std::getenv("SNAKE_PANELS_PNG_DIR");
  Boot();
  for (data::Language language : {data::Language::English, data::Language::Farsi}) {
    SCOPED_TRACE(data::EnumName(language));
    for (const Look& look : kLooks) {
      SCOPED_TRACE(look.name);
      // A new scene for every panel, so that nothing left open by the previous one adds colours to
      // this picture.
      Reload(language);
      MenuManager& manager = *MenuManager::Instance;
      (manager.*look.open)();
      RunFor(0.8);
      SDL_Surface* surface = DrawOffscreen();
      ASSERT_NE(surface, nullptr);
      EXPECT_GT(Colours(surface, 260, 560), 60u);
      if (directory)
        engine::Render::SaveScreenshot(std::string(directory) + "/" + look.name + "_" + data::EnumName(language) +
                                       ".png");
      // The comparison of member pointers picks out the wheel, the one entry that goes on to a
      // spin.
      if (look.open != &MenuManager::DisplayWheelOfFortunePanel) continue;
      // A spin, to the result.
      ASSERT_TRUE(menus::WofController::canSpinTheWheel);
      menus::WofController::instance->SpinTheWheel();
      RunFor(3.6);
      surface = DrawOffscreen();
      EXPECT_TRUE(menus::WofController::instance->ResultPanel->activeSelf());
      EXPECT_GT(Colours(surface, 260, 560), 60u);
      if (directory)
        engine::Render::SaveScreenshot(std::string(directory) + "/wheel_result_" + data::EnumName(language) + ".png");
    }
  }
}

TEST_F(MenuPanelsSceneTest, TheBoosterShopOpensOnTheSavedStockAtTheStartOfItsList) {
  Boot();
  RunFor(0.5);
  MenuManager& manager = *MenuManager::Instance;
  manager.DisplayBoosterPanel();
  RunFor(0.5);
  menus::BoosterShop& shop = *manager.boosterShopPanel;
  ASSERT_EQ(shop.uIBoosterItems.size(), 5u);
  // Closing takes a moment, so the panel's inactive state is checked only after the frames that
  // follow.
  manager.HideBoosterPanel();
  RunFor(0.5);
  EXPECT_FALSE(shop.gameObject().activeSelf());

  // Units won elsewhere, the list left scrolled to its end.
  data::GameData::GetBoosterByType(data::BoosterTypes::Magnet).amount = 9;
  engine::Scrollbar& bar = *shop.boosterScroll->horizontalScrollbar();
  // Moves the list to its far end, so the zero expected below can come only from reopening the
  // shop.
  bar.SetValue(1);
  manager.DisplayBoosterPanel();
  RunFor(0.5);
  // Entry 1 is the magnet. Its amount was changed while the shop was closed, so 9X shows that
  // opening reads the stock again instead of keeping the old label.
  EXPECT_EQ(shop.uIBoosterItems[1]->amountText->text(), "9X");
  EXPECT_EQ(bar.value(), 0.0f);
}

// Collecting removes the first row and adds another at the end, so the count stays at three. A
// count alone couldn't tell this from nothing having happened, hence the checks on the last row
// and the coins.
TEST_F(MenuPanelsSceneTest, ACollectedTaskMakesWayForTheNextAtTheEndOfTheList) {
  Boot();
  RunFor(0.5);
  MenuManager& manager = *MenuManager::Instance;
  manager.DisplayTaskPuup();
  RunFor(0.5);
  engine::Transform& rows = manager.taskContent->transform();
  ASSERT_EQ(rows.childCount(), 3);
  // The first row holds the food task; the test can go on only if its reward is ready to be
  // collected.
  auto* first = rows.GetChild(0).gameObject().GetComponent<menus::TaskItem>();
  ASSERT_TRUE(first->collectRewardButton->activeSelf());
  first->OnCollectReward();
  RunFor(0.5);
  ASSERT_EQ(rows.childCount(), 3);
  // Fetched anew, as the old row pointers no longer tell which row is where after the collection.
  auto* last = rows.GetChild(2).gameObject().GetComponent<menus::TaskItem>();
  const auto& saved = data::SaveSystem::Instance().gameData().GetPlayerActivityDatabase().taskSaveData;
  // The row on screen and the saved list must agree on the position, too: the third row shows the
  // third saved task.
  EXPECT_EQ(last->taskData, saved[2]);
  EXPECT_FALSE(last->descriptionText->text().empty());
  // 420 coins from Boot plus the task's 30, in the save and also on the label.
  EXPECT_EQ(data::SaveSystem::Instance().gameData().GetProfile().coin, 450);
  EXPECT_EQ(manager.playerMoneyUI->text(), "450");
}

TEST_F(MenuPanelsSceneTest, TheCustomizePanelAlwaysOpensOnTheFoodTab) {
  Boot();
  RunFor(0.5);
  MenuManager& manager = *MenuManager::Instance;
  manager.DisplayCustomizePanel();
  RunFor(0.5);
  menus::CustomizePanel& panel = *manager.customizePanel;
  // Leaves the panel on the second tab before it is closed, as otherwise the reopened panel would
  // show the first tab without having reset anything.
  panel.SelectCustomizePanelByTabID(1);
  RunFor(0.5);
  EXPECT_EQ(panel.availableSubPanels[1]->GetComponent<engine::Animator>()->currentState(), "PopIn");
  manager.CloseCustomizePanel();
  RunFor(0.5);
  manager.DisplayCustomizePanel();
  RunFor(0.5);
  // Both animators are checked: the food tab has to come in and the tab left open has to go out,
  // or the two would overlap.
  EXPECT_EQ(panel.availableSubPanels[0]->GetComponent<engine::Animator>()->currentState(), "PopIn");
  EXPECT_EQ(panel.availableSubPanels[1]->GetComponent<engine::Animator>()->currentState(), "PopOut");
  // Reopening must not add the tiles a second time, so the counts are taken after the second
  // opening.
  EXPECT_EQ(panel.foodSkinContent->transform().childCount(), 4);
  EXPECT_EQ(panel.pitSkinContent->transform().childCount(), 3);
}

}  // namespace
