// The menu controller: what it shows at start, the panels it opens and closes, the
// start of a match, the audio group, the language switch and the clock text.

#include <cmath>

#include "data/xp_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/platform/url_opener.h"
#include "engine/store/settings.h"
#include "engine/ui/canvas_group.h"
#include "menus/store_rating.h"
#include "shell/init_manager.h"
#include "tests/menus/menu_scene_fixture.h"

namespace {

using menus::MenuManager;

class NavigationTest : public test::MenuSceneTest {
 protected:
  // The panel must carry a CanvasGroup, as the result of the lookup is used unchecked.
  static float Alpha(engine::GameObject& panel) { return panel.GetComponent<engine::CanvasGroup>()->alpha(); }
  static float Scale(engine::GameObject& panel) { return panel.transform().localScale().x; }
  // Counts how often effect 10, the click sound, has played so far. Most checks compare it with a
  // count taken earlier in the same test.
  int Clicks() const { return EffectsPlayed(10); }
  // Bodies of the game-log requests the backend has received. They arrive some frames after the
  // call that sends them, so tests wait with RunUntilDone before reading the first one.
  std::vector<std::string> GameLogs() {
    std::vector<std::string> bodies;
    for (const auto& request : backend().RequestsTo("/GameLog/Insert")) bodies.push_back(request.body);
    return bodies;
  }
};

TEST_F(NavigationTest, TheHeaderShowsTheSavedPlayer) {
  struct Case {
    int xp;
    const char* xpText;
    const char* level;
    float fill;
  };
  // The bar is filled by total experience over the level's upper bound, not by progress since the
  // last level: 350 of 500 gives 0.7, although level 2 starts at 200.
  for (const Case& c : {Case{0, "0/200", "1", 0.0f}, Case{350, "350/500", "2", 0.7f}}) {
    SCOPED_TRACE(c.xp);
    // The saved state is changed before Boot because the header takes its values from it while the
    // scene starts.
    state().GetGameDatabase().xp = c.xp;
    profile().coin = 1234;
    profile().playerName = "Mamba";
    profile().avatarID = 3;
    Boot();
    EXPECT_EQ(menu().playerXPUI->text(), c.xpText);
    EXPECT_EQ(menu().playerLevelUI->text(), c.level);
    EXPECT_FLOAT_EQ(menu().xpBarUI->fillAmount(), c.fill);
    EXPECT_EQ(menu().playerMoneyUI->text(), "1234");
    EXPECT_EQ(menu().playerNameMenu->text(), "Mamba");
    EXPECT_EQ(menu().menuProfilePicture->sprite()->name(), "sprites/avatars/avatar_3.png");
    EXPECT_EQ(menu().currentLevel, data::XpManager::GetLevelByXP(c.xp));
  }
}

TEST_F(NavigationTest, StartHidesTheOpeningPanelsAndLeavesTheRestAsBuilt) {
  Boot();
  for (const engine::ObjectRef& hidden : {menu().helpPanel, menu().audioButtons, menu().wheelPanel,
                                          menu().modeSelectionPanel, menu().shopPanel})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  EXPECT_FALSE(menu().profilePanel->gameObject().activeSelf());
  EXPECT_TRUE(menu().taskPupup->activeSelf());  // as the scene left it
  EXPECT_FALSE(menu().aboutUs->activeSelf());
  // The showcase snake stands on the main page.
  EXPECT_EQ(menu().demoSnake->transform().position(), menu().menuDemoSnakePosition->transform().position());
}

// One row of the table below. Member pointers let a single loop drive panels that differ only in
// their methods, field and scale; scaleOut is both where opening starts and where closing ends.
struct PanelPair {
  const char* name;
  void (MenuManager::*open)();
  void (MenuManager::*close)();
  engine::ObjectRef MenuManager::*panel;
  float scaleOut;  // pop: 0.5, zoom: 1.5
};

TEST_F(NavigationTest, PanelsOpenAndCloseWithTheirAnimation) {
  Boot();
  const PanelPair pairs[] = {
      {"help", &MenuManager::DisplayHelpPanel, &MenuManager::HideHelpPanel, &MenuManager::helpPanel, 0.5f},
      {"wheel", &MenuManager::DisplayWheelOfFortunePanel, &MenuManager::CloseWheelOfFortunePanel,
       &MenuManager::wheelPanel, 1.5f},
      {"modes", &MenuManager::OpenModeSelectionPanel, &MenuManager::CloseModeSelectionPanel,
       &MenuManager::modeSelectionPanel, 0.5f},
      {"tasks", &MenuManager::DisplayTaskPuup, &MenuManager::HideTaskPuup, &MenuManager::taskPupup, 1.5f},
      {"shop", &MenuManager::DisplayShopPanel, &MenuManager::HideShopPanel, &MenuManager::shopPanel, 0.5f},
  };
  for (const PanelPair& p : pairs) {
    SCOPED_TRACE(p.name);
    engine::GameObject& panel = *(menu().*p.panel);
    // The scene leaves the task panel shown, so each panel is first put into the closed state to
    // give all rows the same start.
    panel.SetActive(false);
    int clicks = Clicks();
    (menu().*p.open)();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(panel.activeSelf());
    // Checked before any frame runs: opening must activate the panel already shrunk or enlarged
    // and fully transparent, or it would flash at full size for a frame.
    EXPECT_FLOAT_EQ(Scale(panel), p.scaleOut);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    // Half of the 0.3 s animation, so the alpha must lie strictly between its two ends.
    RunFor(0.15);
    EXPECT_GT(Alpha(panel), 0.0f);
    EXPECT_LT(Alpha(panel), 1.0f);
    Settle();
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);

    (menu().*p.close)();
    EXPECT_EQ(Clicks(), clicks + 2);
    RunFor(0.15);
    EXPECT_TRUE(panel.activeSelf());  // hidden only once the animation ends
    Settle();
    EXPECT_FALSE(panel.activeSelf());
    // Closing ends in the very state from which opening starts, 0.5 or 1.5 in scale and alpha 0.
    EXPECT_FLOAT_EQ(Scale(panel), p.scaleOut);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
  }
}

TEST_F(NavigationTest, AnOpenRightAfterACloseKeepsThePanelShown) {
  Boot();
  menu().OpenModeSelectionPanel();
  Settle();
  menu().CloseModeSelectionPanel();
  // Only 0.1 s of the 0.3 s closing animation has passed when the panel is opened again. If the
  // old animation were left to finish, its last step would hide the panel just reopened; Settle
  // runs 0.4 s, long enough for that to show.
  RunFor(0.1);
  menu().OpenModeSelectionPanel();
  Settle();
  EXPECT_TRUE(menu().modeSelectionPanel->activeSelf());
  EXPECT_FLOAT_EQ(Scale(*menu().modeSelectionPanel), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(*menu().modeSelectionPanel), 1.0f);
}

TEST_F(NavigationTest, TheAboutPanelOpensWithoutASound) {
  Boot();
  int clicks = Clicks();
  menu().OpenAboutUsPupUp();
  Settle();
  EXPECT_TRUE(menu().aboutUs->activeSelf());
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(NavigationTest, TheShopHidesThePlusButtonAndTellsTheBackend) {
  Boot();
  menu().DisplayShopPanel();
  EXPECT_FALSE(menu().coinPlus->activeSelf());
  // The log request is sent in the background, so the test runs frames until the backend has it.
  RunUntilDone([&] { return !GameLogs().empty(); });
  EXPECT_NE(GameLogs()[0].find("open_shop_coinPack"), std::string::npos);
  EXPECT_NE(GameLogs()[0].find("Enter To Buy Coin Panel"), std::string::npos);
  menu().HideShopPanel();
  // The plus button is back as soon as closing begins, without waiting for the panel's animation.
  EXPECT_TRUE(menu().coinPlus->activeSelf());
}

TEST_F(NavigationTest, TheSkinPanelTakesTheShowcaseSnakeAndGivesItBackInTheSavedSkin) {
  state().GetGameDatabase().skinId = 2;
  Boot();
  RunFor(0.5);
  menus::DemoSnake& snake = *menu().demoSnake;
  menu().DisplaySkinPanel();
  // The two pages are swapped within the call, with no animation to wait for.
  EXPECT_TRUE(menu().skinShopPanel->activeSelf());
  EXPECT_FALSE(menu().mainMenuPanel->activeSelf());
  EXPECT_EQ(snake.transform().position(), menu().skinPanelDemoSnakePosition->transform().position());
  // The preview changes only what the snake wears. The saved skinId stays 2, which is why closing
  // the panel brings back skin_2_head.
  snake.PreviewSkin(5);
  EXPECT_EQ(snake.headShape->sprite()->name(), "sprites/skins/skin_5_head.png");

  menu().HideSkinPanel();
  EXPECT_FALSE(menu().skinShopPanel->activeSelf());  // at once, no animation
  EXPECT_TRUE(menu().mainMenuPanel->activeSelf());
  EXPECT_EQ(snake.headShape->sprite()->name(), "sprites/skins/skin_2_head.png");
  EXPECT_EQ(snake.transform().position(), menu().menuDemoSnakePosition->transform().position());
}

TEST_F(NavigationTest, TheFirstPlayShowsTheHelpAndTheSecondStartsTheMatch) {
  Boot();
  // The test relies on a fresh save, where the flag is false; if it were true, the first LoadGame
  // would start the match straight away.
  ASSERT_FALSE(state().GetGameDatabase().isTutorialShow);
  // This first call opens the help panel, sets the flag and saves it, but does not start a match.
  menu().LoadGame(data::GameMode::BossHunt);
  EXPECT_TRUE(menu().helpPanel->activeSelf());
  EXPECT_TRUE(Saved().gameDatabase->isTutorialShow);
  EXPECT_EQ(Clicks(), 2);  // the play button's and the help panel's
  // Longer than the wait a real start needs, so staying in "Menu" with no game log shows that no
  // start is pending.
  RunFor(0.5);
  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_TRUE(GameLogs().empty());

  // Cleared so that the check after the second call proves that call set the mode, whatever the
  // first one left there.
  shell::InitManager::gameMode = data::GameMode::None;
  menu().LoadGame(data::GameMode::BossHunt);
  EXPECT_EQ(shell::InitManager::gameMode, data::GameMode::BossHunt);  // at once
  // The mode is set at once, but the scene change is delayed: after 0.25 s the menu is still
  // loaded.
  RunFor(0.25);
  EXPECT_EQ(activeScene(), "Menu");
  // The scene change and the log request finish independently, so the wait covers both.
  RunUntilDone([&] { return activeScene() == "Game" && !GameLogs().empty(); });
  EXPECT_NE(GameLogs()[0].find("enter_gamemode"), std::string::npos);
  EXPECT_NE(GameLogs()[0].find("Eneter To GameMode=BossHunt"), std::string::npos);
  // The shared Instance must not outlive the menu scene.
  EXPECT_FALSE(MenuManager::Instance);
}

TEST_F(NavigationTest, TheAudioGroupStaysOpenWhileItCloses) {
  Boot();
  menu().ClickOnAudioSettingButton();
  EXPECT_TRUE(menu().audioButtons->activeSelf());
  EXPECT_TRUE(menu().audioButtonsVisible());
  // The second click only begins the closing. The group is still there after 0.4 s and gone after
  // 0.6 s, and the visible flag changes together with the object.
  menu().ClickOnAudioSettingButton();
  RunFor(0.4);
  EXPECT_TRUE(menu().audioButtonsVisible());
  EXPECT_TRUE(menu().audioButtons->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(menu().audioButtonsVisible());
  EXPECT_FALSE(menu().audioButtons->activeSelf());
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(NavigationTest, TheLanguageButtonSwitchesSavesAndReloads) {
  // Both directions are run, so each language is once the starting one and once the one switched
  // to.
  for (auto [from, to] : {std::pair{data::Language::English, data::Language::Farsi},
                          std::pair{data::Language::Farsi, data::Language::English}}) {
    state().GetGameDatabase().currentLanguage = from;
    Boot();
    // The enum's numeric value serves as the locale index, so the order of the languages must
    // match the order of the locales.
    EXPECT_EQ(engine::Localization::selectedLocaleIndex(), static_cast<int>(from));
    // A reference that turns false once its object is destroyed; after the reload it shows that
    // the old controller is gone and Instance is a new one.
    engine::ObjectRef before(&menu().gameObject());
    menu().OnChangeLanguageButton();
    // The choice is already saved before the reload, since the new scene reads its language from
    // the saved state.
    EXPECT_EQ(Saved().gameDatabase->currentLanguage, to);
    Reload();
    EXPECT_FALSE(before);
    ASSERT_TRUE(MenuManager::Instance);
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_EQ(engine::Localization::selectedLocaleIndex(), static_cast<int>(to));
  }
}

TEST_F(NavigationTest, TheSKeySaves) {
  Boot();
  // Changed in memory only; nothing but the key press below writes it to the save.
  state().GetGameDatabase().xp = 777;
  engine::Input::testing::PressKey(engine::KeyCode::S);
  Step();
  // Released after one frame, so the Escape check runs with no other key held.
  engine::Input::testing::ReleaseKey(engine::KeyCode::S);
  EXPECT_EQ(Saved().gameDatabase->xp, 777);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Save"));
  // Not on Android: the back key leaves the close-app panel alone.
  engine::Input::testing::PressKey(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(menu().applicationClosePanel->activeSelf());
}

// 90000 s is 25 hours; the whole day of 86400 s is dropped and 3600 s remain, giving "01:00:00".
// Fractions are cut, not rounded: 59.9 gives 59 seconds.
TEST(ClockText, DropsWholeDays) {
  const std::pair<float, const char*> cases[] = {
      {3725.0f, "01:02:05"}, {90000.0f, "01:00:00"}, {0.0f, "00:00:00"}, {59.9f, "00:00:59"}, {86399.0f, "23:59:59"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(MenuManager::ConvertSecondsToTimeString(seconds), text) << seconds;
}

TEST_F(NavigationTest, RatingOpensTheStoresWebPage) {
  std::vector<std::string> opened;
  // Catches the address instead of opening a browser. The lambda holds a reference to the local
  // list, so the opener has to be replaced before the test returns.
  engine::Application::testing::SetOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  engine::AppSettings().Set("bazarWebUrl", "https://store-one.example");
  engine::AppSettings().Set("myketWebUrl", "https://store-two.example");
  engine::AppSettings().Set("applicationId", "com.example.snake");
  EXPECT_TRUE(menus::RateTheApp("bazar"));
  EXPECT_TRUE(menus::RateTheApp("myket"));
  // A store name that is not known returns false and opens nothing, which the list of exactly two
  // addresses confirms.
  EXPECT_FALSE(menus::RateTheApp("other"));
  EXPECT_FALSE(menus::RateTheApp(""));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://store-one.example/app/com.example.snake",
                                      "https://store-two.example/app/com.example.snake"}));
  engine::Application::testing::SetOpener({});
}

}  // namespace
