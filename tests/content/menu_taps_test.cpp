// The menu scenes as a player taps them: every bound button of the menu starts with
// the click, a second play tap while a match loads does nothing, a saved name too
// long for the name field is not sent unedited, and a skin bought in the "Skins"
// scene is worn on the menu's showcase snake when the player comes back.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/save_system.h"
#include "engine/core/objects.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "menus/customize_panel.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/player_profile_panel.h"
#include "menus/shop_controller.h"
#include "menus/wof_controller.h"
#include "shell/init_manager.h"
#include "shell/music_player.h"
#include "tests/content/menu_scenes_fixture.h"

namespace {

using menus::MenuManager;

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// A task whose target has been reached, so that its row shows the collect button.
void WithAReachedTask(data::GameData& state) {
  state.GetPlayerActivityDatabase().totalCollectedFood = 35;
  state.GetPlayerActivityDatabase().taskSaveData.Add(
      data::TaskData{"task_eat_food", 20, 30, data::TaskTypes::Food, data::TaskMode::Total, 10, 20, 30});
}

class MenuTapsTest : public test::MenuScenesTest {
 protected:
  MenuManager& menu() { return *MenuManager::Instance; }
  // A fresh copy of the scene, as after a language switch.
  void ReloadMenu() {
    engine().scenes().LoadScene("Menu");
    Step(2);
    RunFor(0.3);
  }
};

struct BoundButton {
  const char* path;  // below the canvas
  void (MenuManager::*open)();  // what shows it, when it is not on the main page
  bool clicks;
};

TEST_F(MenuTapsTest, EveryBoundButtonStartsWithTheClickButTheLinksLanguageAndRating) {
  const BoundButton buttons[] = {
      {"MainMenuPanel/ProfileBlock/AvatarButton", nullptr, true},
      {"MainMenuPanel/CoinPlus", nullptr, true},
      {"MainMenuPanel/AudioSettingsButton", nullptr, true},
      {"MainMenuPanel/AudioButtons/MusicButton", &MenuManager::DisplayAudioButtons, true},
      {"MainMenuPanel/AudioButtons/SoundButton", &MenuManager::DisplayAudioButtons, true},
      {"MainMenuPanel/LanguageButton", nullptr, false},
      {"MainMenuPanel/PlayButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/SkinsButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/CustomizeButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/BoostersButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/WheelButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/TasksButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/HelpButton", nullptr, true},
      {"MainMenuPanel/Shortcuts/AboutButton", nullptr, false},
      {"MainMenuPanel/Shortcuts/RateButton", nullptr, false},
      {"ModeSelectionPanel/Card/CloseButton", &MenuManager::OpenModeSelectionPanel, true},
      {"ModeSelectionPanel/Card/ModeContent/ModeItem/InfoButton", &MenuManager::OpenModeSelectionPanel, true},
      {"ModeSelectionPanel/Card/ModeContent/ModeItem/PlayButton", &MenuManager::OpenModeSelectionPanel, true},
      {"ProfilePanel/Card/CloseButton", &MenuManager::DisplayPlayerProfilePanel, true},
      {"ProfilePanel/Card/Avatars/Viewport/ProfileContent/ProfilePictureItem", &MenuManager::DisplayPlayerProfilePanel,
       true},
      {"HelpPanel/Card/CloseButton", &MenuManager::DisplayHelpPanel, true},
      {"HelpPanel/Card/NextButton", &MenuManager::DisplayHelpPanel, true},
      {"HelpPanel/Card/PreviousButton", &MenuManager::DisplayHelpPanel, true},
      {"AboutUsPanel/Card/CloseButton", &MenuManager::OpenAboutUsPupUp, true},
      {"AboutUsPanel/Card/WebsiteButton", &MenuManager::OpenAboutUsPupUp, false},
      {"AboutUsPanel/Card/InstagramButton", &MenuManager::OpenAboutUsPupUp, false},
      {"AboutUsPanel/Card/TelegramButton", &MenuManager::OpenAboutUsPupUp, false},
      {"SkinShopPanel/Card/BackButton", &MenuManager::DisplaySkinPanel, true},
      {"ShopPanel/Card/RewardVideo", &MenuManager::DisplayShopPanel, true},
      {"SkinShopPanel/Card/Viewport/Content/ShopItem/Button", &MenuManager::DisplaySkinPanel, true},
      {"CustomizePanel/Card/CloseButton", &MenuManager::DisplayCustomizePanel, true},
      {"CustomizePanel/Card/Tab0", &MenuManager::DisplayCustomizePanel, true},
      {"CustomizePanel/Card/Tab1", &MenuManager::DisplayCustomizePanel, true},
      {"CustomizePanel/Card/FoodSkins/Content/UIFoodSkin/Face", &MenuManager::DisplayCustomizePanel, true},
      {"CustomizePanel/Card/PitSkins/Content/UIPitSkin/Face", &MenuManager::DisplayCustomizePanel, true},
      {"BoosterShopPanel/Card/CloseButton", &MenuManager::DisplayBoosterPanel, true},
      {"BoosterShopPanel/Card/Viewport/Content/UIBoosterItem/BuyButton", &MenuManager::DisplayBoosterPanel, true},
      {"BoosterShopPanel/Card/Viewport/Content/UIBoosterItem/UpgradeButton", &MenuManager::DisplayBoosterPanel,
       true},
      {"WheelPanel/Card/CloseButton", &MenuManager::DisplayWheelOfFortunePanel, true},
      {"WheelPanel/Card/SpinButton", &MenuManager::DisplayWheelOfFortunePanel, true},
      {"WheelPanel/Card/ResultPanel/Card/ReceiveButton", &MenuManager::DisplayWheelOfFortunePanel, true},
      {"WheelPanel/Card/ResultPanel/Card/DoubleButton", &MenuManager::DisplayWheelOfFortunePanel, true},
      {"TaskPanel/Card/CloseButton", &MenuManager::DisplayTaskPuup, true},
      {"TaskPanel/Card/Viewport/Content/TaskItem/CollectButton", &MenuManager::DisplayTaskPuup, true},
      {"ShopPanel/Card/CloseButton", &MenuManager::DisplayShopPanel, true},
      {"ApplicationClosePanel/Card/CloseButton", nullptr, true},
      {"ApplicationClosePanel/Card/NoButton", nullptr, true},
      {"ApplicationClosePanel/Card/YesButton", nullptr, true},
  };
  Boot("Menu", WithAReachedTask);

  // The table holds every button of the scene, its tiles and cards built.
  for (const BoundButton& b : buttons)
    if (b.open) (menu().*b.open)();
  RunFor(0.5);
  std::set<std::string> listed, found;
  for (const BoundButton& b : buttons) listed.insert(std::string("Canvas/") + b.path);
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
    if (button->onClick.size() > 0) found.insert(PathOf(button->gameObject()));
  for (const std::string& path : found) EXPECT_TRUE(listed.count(path)) << path << " is not in the table";

  for (const BoundButton& b : buttons) {
    SCOPED_TRACE(b.path);
    // The sound on and the wheel ready again: the switch's and the spin's own rows
    // turn them off.
    state().GetGameDatabase().soundState = true;
    shell::MusicPlayer::SetSoundOn(true);
    state().GetGameDatabase().lastSpinTime = data::DateTime();
    ReloadMenu();
    if (b.open) (menu().*b.open)();
    RunFor(0.6);
    const std::string path = b.path;
    if (path.starts_with("ApplicationClosePanel")) menu().applicationClosePanel->SetActive(true);
    if (path.find("PitSkins") != std::string::npos) {
      menu().customizePanel->SelectCustomizePanelByTabID(1);
      RunFor(0.6);
    }
    if (path.find("ResultPanel") != std::string::npos) {
      menus::WofController::instance->SpinTheWheel();
      RunUntilDone([] { return menus::WofController::instance->ResultPanel->activeSelf(); });
      RunFor(0.6);
    }
    const size_t before = audio.events().size();
    Tap("Canvas/" + path);
    const std::vector<std::string> sounds = EffectsSince(before);
    if (b.clicks) {
      EXPECT_EQ(sounds.empty() ? "none" : sounds.front(), "sfx_10");
    } else {
      EXPECT_EQ(sounds, std::vector<std::string>{});
    }
  }
}

TEST_F(MenuTapsTest, ASecondPlayTapWhileTheMatchLoadsDoesNothing) {
  Boot("Menu", [](data::GameData& state) { state.GetGameDatabase().isTutorialShow = true; });
  menu().OpenModeSelectionPanel();
  RunFor(0.5);
  engine::Transform& cards = menu().modeContent->transform();
  Tap(*FindIn(cards.GetChild(0).gameObject(), "PlayButton"));
  const data::GameMode first = shell::InitManager::gameMode;
  RunFor(0.1);
  const size_t before = audio.events().size();
  Tap(*FindIn(cards.GetChild(1).gameObject(), "PlayButton"));
  EXPECT_TRUE(EffectsSince(before).empty());
  RunUntilDone([&] { return activeScene() == "Game"; });
  EXPECT_EQ(shell::InitManager::gameMode, first);
  RunUntilDone([&] { return !GameLogTitles().empty(); });
  RunFor(0.3);
  EXPECT_EQ(GameLogTitles(), std::vector<std::string>{"enter_gamemode"});
}

TEST_F(MenuTapsTest, ASavedNameTooLongForTheFieldIsNotSentWhenLeftUnedited) {
  const std::string longName = "TheVeryLongestSnakeOfAll";  // 24 characters, the field takes 20
  Boot("Menu", [&](data::GameData& state) { state.GetProfile().playerName = longName; });
  menu().DisplayPlayerProfilePanel();
  RunFor(0.5);
  engine::InputField& field = *menu().profilePanel->playerNameInputfieldUI;
  EXPECT_EQ(field.text(), longName.substr(0, 20));
  Tap(field.gameObject());
  ASSERT_TRUE(field.isFocused());
  engine::UI::testing::PressEditKey(engine::EditKey::Return);
  Step();
  RunFor(0.5);
  EXPECT_FALSE(field.isFocused());
  EXPECT_TRUE(backend().RequestsTo("/Profile/Update").empty());
  EXPECT_EQ(state().GetProfile().playerName.str(), longName);
  EXPECT_FALSE(menu().loadingPanel->activeSelf());

  // An edit of the cut name is the player's new name.
  Tap(field.gameObject());
  engine::UI::testing::PressEditKey(engine::EditKey::Backspace);
  engine::UI::testing::PressEditKey(engine::EditKey::Return);
  Step();
  RunUntilDone([&] { return state().GetProfile().playerName.str() == longName.substr(0, 19); });
  EXPECT_EQ(backend().RequestsTo("/Profile/Update").size(), 1u);
}

TEST_F(MenuTapsTest, ASkinBoughtInTheSkinsSceneIsWornBackInTheMenuWithTheTuneGoingOn) {
  Boot("Menu");
  Balance(300);
  auto menuTunePlays = [this] {
    int plays = 0;
    for (const engine::AudioEvent& e : audio.events())
      plays += e.source == "MusicPlayer" && e.action == "play" && e.clip == "music_0";
    return plays;
  };
  const int tuneStarts = menuTunePlays();
  ASSERT_GT(tuneStarts, 0);

  menu().OpenSkinPanel();
  RunUntilDone([&] { return activeScene() == "Skins" && menus::ShopController::Instance; });
  RunFor(0.5);
  EXPECT_EQ(Find("Canvas/SkinShopPanel/Card/MoneyPanel/Value")->GetComponent<engine::Text>()->text(), "300");
  // The second tile: a skin for 250 coins.
  engine::Transform& tiles = menus::ShopController::Instance->content->transform();
  Tap(*FindIn(tiles.GetChild(1).gameObject(), "Button"));
  RunUntilDone([&] { return state().GetGameDatabase().skinId == 1; });
  EXPECT_TRUE(state().GetGameDatabase().skinPurchaseId.Contains(1));
  EXPECT_EQ(state().GetProfile().coin, 50);
  EXPECT_EQ(Find("Canvas/SkinShopPanel/Card/MoneyPanel/Value")->GetComponent<engine::Text>()->text(), "50");

  Tap("Canvas/SkinShopPanel/Card/BackButton");
  RunUntilDone([&] { return activeScene() == "Menu" && MenuManager::Instance; });
  RunFor(0.5);
  EXPECT_EQ(menu().demoSnake->skinID, 1);
  EXPECT_EQ(menu().demoSnake->headShape->sprite()->name(), "sprites/skins/skin_1_head.png");
  EXPECT_EQ(menu().playerMoneyUI->text(), "50");
  EXPECT_EQ(menuTunePlays(), tuneStarts) << "the menu tune went on across both scenes";
}

}  // namespace
