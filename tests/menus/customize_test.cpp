#include <gtest/gtest.h>

#include <filesystem>

#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/core/objects.h"
#include "engine/render/sprite_library.h"
#include "engine/store/asset_directory.h"
#include "menus/customize_panel.h"
#include "menus/shop_sound_ids.h"
#include "menus/skin_button_controller.h"
#include "tests/menus/panel_fixture.h"

namespace {

using menus::CustomizePanel;
using menus::SkinButtonController;
using Kind = SkinButtonController::SkinTypes;

// The static loads the controller on the first call, and later calls share it, across tests as
// well.
std::shared_ptr<const engine::AnimatorController> PopClips() {
  std::string error;
  static auto clips = engine::AnimatorController::Load(engine::AssetDirectory::PathOf("anim/pop_panel.json"), error);
  return clips;
}

class CustomizeTest : public test::PanelTest {
 protected:
  CustomizeTest() {
    data::SkinCatalog skins;
    // Three foods against two backgrounds give the two lists different lengths, so "010" and "10"
    // cannot be taken for each other.
    skins.availableFoodSkins.resize(3);
    for (int i = 0; i < 3; ++i)
      skins.availableFoodSkins[static_cast<size_t>(i)].mainIcon =
          "sprites/food/food_skin_" + std::to_string(i) + "_icon.png";
    skins.availableBackgrounds = {{"f0", "sprites/floors/floor_0_icon.png"}, {"f1", "sprites/floors/floor_1_icon.png"}};
    UseSkins(skins);
    button_ = {"SkinButton", [](engine::GameObject& o) {
                 auto& b = o.AddComponent<SkinButtonController>();
                 b.icon = &Picture(o, "Icon");
                 b.buttonSelectFrame = &engine::CreateGameObject("Frame", &o.transform());
               }};
  }

  CustomizePanel& Open() {
    engine::GameObject& root = engine::CreateGameObject("Customize");
    auto& panel = root.AddComponent<CustomizePanel>();
    // Both lists use the same template; the tests tell the kinds apart by the content object that
    // holds the buttons.
    panel.UIFoodSkinPrefab = panel.UIPitSkinPrefab = &button_;
    panel.foodSkinContent = &engine::CreateGameObject("Food", &root.transform());
    panel.pitSkinContent = &engine::CreateGameObject("Pit", &root.transform());
    // Order matters: Tabs counts a tab as selected when it shows the sprite at index 0.
    panel.availableTabSprites = {engine::Sprites::Load("sprites/ui/tab_selected.png"),
                                 engine::Sprites::Load("sprites/ui/tab.png")};
    // Tab i and sub-panel i are added together because they are paired by index. Each sub-panel
    // needs an Animator, since its state tells whether it popped in or out.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& sub = engine::CreateGameObject("Sub" + std::to_string(i), &root.transform());
      sub.AddComponent<engine::Animator>().SetController(PopClips());
      panel.availableSubPanels.push_back(&sub);
      panel.settingTabButtons.push_back(&PlainButton(root, "Tab" + std::to_string(i)));
    }
    Step();
    return panel;
  }

  // Relies on the buttons being children of their content object in catalog order. The index must
  // be below the number of buttons of that kind.
  SkinButtonController& Button(CustomizePanel& panel, Kind kind, int index) {
    auto& content = (kind == Kind::Food ? panel.foodSkinContent : panel.pitSkinContent)->transform();
    return *content.children()[static_cast<size_t>(index)]->gameObject().GetComponent<SkinButtonController>();
  }
  // Which buttons of a kind show the frame, as "010".
  std::string Frames(CustomizePanel& panel, Kind kind) {
    auto& content = (kind == Kind::Food ? panel.foodSkinContent : panel.pitSkinContent)->transform();
    std::string frames;
    for (engine::Transform* child : content.children()) {
      auto* b = child->gameObject().GetComponent<SkinButtonController>();
      // A button counts only if its frame is visible and its flag is set, so a disagreement
      // between the two reads as 0 and fails the comparison.
      frames += b->buttonSelectFrame->activeSelf() && b->isSelected ? '1' : '0';
    }
    return frames;
  }
  // Joins the tab sprites and the sub-panel states: "10 PopIn PopOut" means that the first tab is
  // selected, the first sub-panel came in and the second went out.
  static std::string Tabs(CustomizePanel& panel) {
    std::string tabs;
    for (auto& tab : panel.settingTabButtons)
      tabs += dynamic_cast<engine::Image*>(tab->targetGraphic())->sprite() == panel.availableTabSprites[0] ? '1' : '0';
    for (auto& sub : panel.availableSubPanels)
      tabs += " " + std::string(sub->GetComponent<engine::Animator>()->currentState());
    return tabs;
  }

  engine::ObjectTemplate button_;
};

TEST_F(CustomizeTest, ButtonsFollowTheCatalogAndFrameTheSavedChoices) {
  game().foodSkinId = 2;
  game().pilSkinId = 1;
  CustomizePanel& panel = Open();
  EXPECT_EQ(Frames(panel, Kind::Food), "001");
  EXPECT_EQ(Frames(panel, Kind::Pit), "01");
  EXPECT_EQ(Button(panel, Kind::Pit, 1).icon->sprite(), engine::Sprites::Load("sprites/floors/floor_1_icon.png"));
  // Opening the panel logs the saved choices too, food before pit.
  EXPECT_EQ(gameLogs, (std::vector<test::GameLogLine>{{"skin_customize_choose", "Choose Customize Skin=Food Index=2"},
                                                      {"skin_customize_choose", "Choose Customize Skin=Pit Index=1"}}));
}

TEST_F(CustomizeTest, ChoosingMovesTheFrameInMemoryAndLogsEveryChosenButton) {
  CustomizePanel& panel = Open();
  gameLogs.clear();
  SkinButtonController& food = Button(panel, Kind::Food, 1);
  food.SelectButton(&food);
  EXPECT_EQ(game().foodSkinId, 1);
  EXPECT_EQ(game().pilSkinId, 0);
  EXPECT_EQ(Frames(panel, Kind::Food), "010");
  EXPECT_EQ(Frames(panel, Kind::Pit), "10");
  EXPECT_EQ(sounds, std::vector<int>{menus::ShopSounds::kClick});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Food skin button selected: #1"));
  EXPECT_EQ(gameLogs.size(), 2u);
  // The choice waits for the next save of the state.
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(game().foodSkinId, 1);
  EXPECT_FALSE(std::filesystem::exists(data::SaveSystem::FilePath()));  // Load waited for every save

  // The argument names the button in the log only; the choice is the called one's.
  SkinButtonController& pit = Button(panel, Kind::Pit, 1);
  pit.SelectButton(&food);
  EXPECT_EQ(game().pilSkinId, 1);
  EXPECT_EQ(game().foodSkinId, 1);
  EXPECT_EQ(Frames(panel, Kind::Pit), "01");
}

TEST_F(CustomizeTest, OpeningAlwaysShowsTheFirstTabWithoutLogging) {
  CustomizePanel& panel = Open();
  panel.Initialize();
  EXPECT_EQ(Tabs(panel), "10 PopIn PopOut");
  panel.SelectCustomizePanelByTabID(1);
  EXPECT_EQ(Tabs(panel), "01 PopOut PopIn");
  gameLogs.clear();
  panel.Initialize();
  // The tabs are already reset without a frame; this one gives a late log line the chance to show
  // up.
  Step();
  EXPECT_EQ(Tabs(panel), "10 PopIn PopOut");
  EXPECT_TRUE(gameLogs.empty());
}

TEST_F(CustomizeTest, SavedIndexBeyondTheCatalogFramesNothing) {
  // The catalog has foods 0 to 2, so no button matches. The pit keeps its own id 0 and its frame.
  game().foodSkinId = 7;
  CustomizePanel& panel = Open();
  EXPECT_EQ(Frames(panel, Kind::Food), "000");
  EXPECT_EQ(Frames(panel, Kind::Pit), "10");
}

}  // namespace
