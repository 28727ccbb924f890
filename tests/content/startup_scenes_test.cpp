// The start-up scenes end to end against the test backend: splash, "Init" with its
// persistent services and the loading screen, on to "Menu"; the retry panel with the
// network cut; a second entry into "Init"; a toast drawn over the loading screen.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/api_manager.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/ads/ad_network.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/notify/local_notifications.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "shell/ad_manager.h"
#include "shell/force_update_panel.h"
#include "shell/init_manager.h"
#include "shell/loading_splash.h"
#include "shell/localization_manager.h"
#include "shell/music_player.h"
#include "shell/platform_detector.h"
#include "shell/toast_canvas.h"
#include "tests/support/backend_fixture.h"
#include "tests/support/ui_geometry.h"

namespace {

// Boots the start-up scenes in an engine wired to a test backend and judges them by their live
// singletons, drawn pixels and simulated clicks. The constructor puts the facilities and scenes in
// place, which has to happen before a test calls Boot. Tests then move time on with Step, RunFor
// and RunUntilDone, while Draw renders a frame whose pixels CountPixels tallies by colour. The
// locale tables, ad calls and scheduled notifications sit behind static functions, so the
// destructor clears them to keep one test from leaking into the next.
class StartupScenesTest : public test::BackendTest {
 protected:
  StartupScenesTest() {
    engine::Audio::InstallRecording(engine());
    test::InstallSceneFacilities(engine());
    engine::Ads::Install(engine());
    engine::Ads::testing::Reset();
    engine::Notifications::testing::Reset();
    std::string error;
    // EXPECT is used because ASSERT returns from the enclosing function, which a constructor does
    // not allow.
    EXPECT_TRUE(engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
    content::RegisterScenes(engine().scenes());
    // The tests wait for a scene called "Menu". If RegisterScenes supplied none, this empty one
    // lets that wait end.
    if (!engine().scenes().Has("Menu")) engine().scenes().Register("Menu", 2, [] {});
    engine().scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  }
  ~StartupScenesTest() override {
    engine::Render::ReleaseOffscreenTarget();
    engine::Localization::Reset();
    engine::Ads::testing::Reset();
    engine::Notifications::testing::Reset();
  }

  const std::string& scene() { return engine().scenes().activeScene().name; }
  SDL_Surface* Draw() {
    // The target is made on the first draw and reused, so count the pixels of one frame before
    // drawing the next.
    if (!engine::Render::offscreenSurface()) engine::Render::UseOffscreenTarget(1280, 720);
    engine::Render::DrawFrame();
    return engine::Render::offscreenSurface();
  }
  // Pixels in the rows [fromY, toY) (from the bottom) that `match` accepts.
  template <class Match>
  static int CountPixels(SDL_Surface* s, int fromY, int toY, Match match) {
    int n = 0;
    for (int y = fromY; y < toY; ++y)
      for (int x = 0; x < s->w; ++x) {
        // Surface rows run from the top while y counts from the bottom, so at a height of 720, y 0
        // reads row 719 and y 719 reads row 0. The pitch is in bytes, which is why the row is
        // found through a byte pointer before the cast to 32-bit pixels.
        uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        (s->h - 1 - y) * s->pitch)[x];
        // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the top byte
        // is ignored. The match result counts as 0 or 1.
        n += match((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
      }
    return n;
  }
  // A step follows the press and another the release, so the scene gets to run once with the
  // pointer down and once with it up again.
  void Click(engine::Vector2 at) {
    engine::Input::testing::PressPointer(at);
    Step();
    engine::Input::testing::ReleasePointer(at);
    Step();
  }
};

TEST_F(StartupScenesTest, TheRoadFromTheSplashThroughInitReachesTheMenu) {
  ASSERT_TRUE(engine().Boot(""));
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, 0);
  RunFor(1.0);
  // The mark is on screen: bright pixels of the title over the dark background.
  EXPECT_GT(CountPixels(Draw(), 250, 460, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 500);

  RunUntilDone([&] { return scene() == "Init"; });
  EXPECT_TRUE(shell::InitManager::Instance);
  EXPECT_TRUE(api::ApiManager::Instance());
  EXPECT_TRUE(shell::AdManager::Instance);
  EXPECT_TRUE(shell::ToastCanvas::Instance);
  EXPECT_TRUE(shell::LocalizationManager::Instance);
  EXPECT_TRUE(shell::PlatformDetector::instance);
  EXPECT_EQ(engine::Notifications::testing::scheduled().size(), 1u);

  RunUntilDone([&] { return scene() == "Menu"; });
  // The services outlive "Init"; the guard's sign is there.
  EXPECT_TRUE(shell::InitManager::Instance && api::ApiManager::Instance() && shell::AdManager::Instance &&
              shell::ToastCanvas::Instance && shell::LocalizationManager::Instance);
  EXPECT_NE(engine::FindWithTag("MusicPlayer"), nullptr);
  // A fresh save has isFirstTime true and no coins, so false and 50 show that the first-run setup
  // has been applied by the time "Menu" is reached.
  EXPECT_FALSE(data::SaveSystem::Instance().gameData().GetGameDatabase().isFirstTime);
  EXPECT_EQ(data::SaveSystem::Instance().gameData().GetProfile().coin, 50);
  EXPECT_EQ(engine::Localization::selectedLocaleIndex(), 1) << "a first run of a store build is in Persian";
  EXPECT_FALSE(engine::Ads::testing::calls().empty());
}

TEST_F(StartupScenesTest, WithTheNetworkCutTheRetryPanelShowsAndItsButtonTriesAgain) {
  // The backend goes down before Boot, so even the first request of the scene finds no server.
  backend().Stop();
  ASSERT_TRUE(engine().Boot("Init"));
  Step();
  engine::Ref<shell::LoadingSplash> splash = engine::FindObjectOfType<shell::LoadingSplash>();
  ASSERT_TRUE(splash);
  RunUntilDone([&] { return splash->retryPanel->activeSelf(); });
  EXPECT_FALSE(splash->loadingPanel->activeSelf());
  // The card and its green button are drawn.
  EXPECT_GT(CountPixels(Draw(), 240, 300, [](int r, int g, int b) { return g > 150 && r < 120 && b < 160; }), 1000);

  // The server has to be back before the click, or the new attempt would fail like the first.
  backend().Start();
  // The point is the middle of the 1280 wide target, and 270 is halfway between rows 240 and 300,
  // where the green pixels were counted.
  Click({640, 270});
  EXPECT_FALSE(splash->retryPanel->activeSelf());
  RunUntilDone([&] { return scene() == "Menu"; });
}

TEST_F(StartupScenesTest, ASecondEntryIntoInitKeepsOneOfEachSingleService) {
  ASSERT_TRUE(engine().Boot("Init"));
  Step();
  // Plain pointers are kept to compare identity after the second load: an equal address means the
  // first object is still the one in charge.
  shell::InitManager* init = shell::InitManager::Instance.get();
  api::ApiManager* apiManager = api::ApiManager::Instance();
  shell::AdManager* ads = shell::AdManager::Instance.get();
  shell::ToastCanvas* toasts = shell::ToastCanvas::Instance.get();
  shell::LocalizationManager* localization = shell::LocalizationManager::Instance.get();
  shell::PlatformDetector* detector = shell::PlatformDetector::instance.get();

  engine().scenes().LoadScene("Init");
  Step(2);
  EXPECT_EQ(shell::InitManager::Instance.get(), init);
  EXPECT_EQ(engine::FindObjectsOfType<shell::InitManager>().size(), 2u) << "a later boot manager stays alive";
  EXPECT_EQ(api::ApiManager::Instance(), apiManager);
  EXPECT_EQ(engine::FindObjectsOfType<api::ApiManager>().size(), 1u);
  EXPECT_EQ(shell::AdManager::Instance.get(), ads);
  EXPECT_EQ(engine::FindObjectsOfType<shell::AdManager>().size(), 1u);
  EXPECT_EQ(shell::ToastCanvas::Instance.get(), toasts);
  EXPECT_EQ(engine::FindObjectsOfType<shell::ToastCanvas>().size(), 1u);
  EXPECT_EQ(shell::LocalizationManager::Instance.get(), localization);
  EXPECT_EQ(engine::FindObjectsOfType<shell::LocalizationManager>().size(), 1u);
  // The detector is the exception among these services: its static reference moves on to the
  // object made by the second entry.
  EXPECT_NE(shell::PlatformDetector::instance.get(), detector) << "the latest report wins";
  EXPECT_EQ(engine::Notifications::testing::scheduled().size(), 1u);
}

TEST_F(StartupScenesTest, AToastIsDrawnOverTheLoadingScreen) {
  ASSERT_TRUE(engine().Boot("Init"));
  Step();
  auto reddish = [](int r, int g, int b) { return r > 200 && g < 140 && b < 140; };
  SDL_Surface* before = Draw();
  EXPECT_EQ(CountPixels(before, 0, 300, reddish), 0);
  shell::ToastCanvas::Instance->ShowToast("خطا در ارتباط. لطفاً دوباره تلاش کنید.", 2.0f, true);
  Step(6);
  EXPECT_GT(CountPixels(Draw(), 0, 300, reddish), 300);
  RunFor(2.2);
  EXPECT_EQ(CountPixels(Draw(), 0, 720, reddish), 0);
}

// The update panel as the loading screen builds it: a mandatory update has one
// button, in the middle of the card; an optional one two, side by side around it.
TEST_F(StartupScenesTest, TheUpdatePanelCentresItsButtonsWhetherOneOrTwo) {
  struct Case {
    int forceUpdate;
    int buttons;
  };
  for (Case c : {Case{6, 1}, Case{5, 2}}) {
    SCOPED_TRACE(c.forceUpdate);
    engine::AppSettings().Set("versionCode", 5);
    backend().Script("/AppVersion/version",
                     test::Scripted::Reply(200, "{\"versionCode\":6,\"forceUpdate\":" + std::to_string(c.forceUpdate) +
                                                    ",\"updateDescription\":\"New skins\",\"downloadUrl\":"
                                                    "\"https://store.example/snake\"}"));
    ASSERT_TRUE(engine().Boot("Init"));
    Step();
    auto* updater = engine::FindObjectOfType<shell::ForceUpdatePanel>(true);
    ASSERT_NE(updater, nullptr);
    engine::GameObject* panel = &updater->gameObject();
    RunUntilDone([&] { return panel->activeSelf(); });
    Draw();
    if (const char* directory = std::getenv("SNAKE_LAYOUT_SHOTS"))
      engine::Render::SaveScreenshot(std::string(directory) + "/update_" + std::to_string(c.buttons) + ".png");
    const engine::Rect card = test::ScreenRect(*panel->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>());
    std::vector<engine::Rect> shown;
    for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
      const engine::Rect rect = test::ScreenRect(*button->gameObject().GetComponent<engine::RectTransform>());
      EXPECT_TRUE(test::Inside(rect, card)) << button->gameObject().name();
      const engine::Text* caption = button->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
      EXPECT_TRUE(test::Inside(test::DrawnTextRect(*caption), rect, 4.0f)) << caption->text();
      shown.push_back(rect);
    }
    ASSERT_EQ(static_cast<int>(shown.size()), c.buttons);
    float left = shown[0].x, right = shown[0].max().x;
    for (const engine::Rect& rect : shown) left = std::min(left, rect.x), right = std::max(right, rect.max().x);
    EXPECT_NEAR(0.5f * (left + right), card.center().x, 1.0f);
    backend().ClearScripts();
  }
}

}  // namespace
