// The whole "Menu" scene as the game builds it: what it holds at start and that each
// panel draws over the page in both languages. With SNAKE_MENU_SHOTS set to a
// directory, the frames are also written there as PNGs for a look.

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "arena/game_controller.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "menus/coin_wallet.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/player_profile_panel.h"
#include "shell/init_manager.h"
#include "tests/content/menu_scenes_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using menus::MenuManager;

class MenuSceneContentTest : public test::EngineTest {
 protected:
  MenuSceneContentTest() {
    engine::Audio::InstallRecording(engine());
    test::LoadGameScenes(engine());
    engine().scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  }
  ~MenuSceneContentTest() override { engine::Render::ReleaseOffscreenTarget(); }

  // The language can be set only after the engine has booted, when the save exists. The half
  // second of frames that follows lets the texts take it up.
  void Boot(data::Language language) {
    ASSERT_TRUE(engine().Boot("Menu"));
    data::SaveSystem::Instance().gameData().GetGameDatabase().currentLanguage = language;
    RunFor(0.5);
    ASSERT_TRUE(MenuManager::Instance);
  }
  MenuManager& menu() { return *MenuManager::Instance; }

  // The share of sampled pixels that differ between two frames.
  static double Changed(SDL_Surface* a, SDL_Surface* b) {
    // Takes every eighth pixel both ways, 160 by 90 or 14400 samples at 1280×720. A share of 0.01
    // therefore means 144 changed samples. Both surfaces must have the same size, since the loops
    // use only the first one's.
    int changed = 0, total = 0;
    for (int y = 0; y < a->h; y += 8)
      for (int x = 0; x < a->w; x += 8) {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels.
        auto at = [&](SDL_Surface* s) {
          return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        };
        changed += at(a) != at(b);
        ++total;
      }
    return static_cast<double>(changed) / total;
  }
  // Draws a frame; keeps a copy, written out when asked for.
  SDL_Surface* Shot(const std::string& name) {
    // Created by the first shot and reused by later ones.
    if (!engine::Render::offscreenSurface()) engine::Render::UseOffscreenTarget(1280, 720);
    engine::Render::DrawFrame();
    if (const char* directory = std::getenv("SNAKE_MENU_SHOTS"))
      engine::Render::SaveScreenshot(std::string(directory) + "/" + name + ".png");
    // A copy, because the next frame is drawn into the same surface. The caller owns it and has to
    // free it.
    return SDL_DuplicateSurface(engine::Render::offscreenSurface());
  }
};

TEST_F(MenuSceneContentTest, TheMenuStartsOnItsMainPage) {
  Boot(data::Language::English);
  EXPECT_EQ(menu().modeContent->transform().childCount(), 4);
  EXPECT_EQ(menu().demoSnake->totalBodyParts, 15);
  EXPECT_EQ(menu().playerXPUI->text(), "0/200");
  EXPECT_TRUE(menu().mainMenuPanel->activeSelf());
  for (const engine::ObjectRef& hidden : {menu().helpPanel, menu().aboutUs, menu().shopPanel, menu().loadingPanel,
                                          menu().modeSelectionPanel, menu().applicationClosePanel, menu().audioButtons})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  EXPECT_FALSE(menu().profilePanel->gameObject().activeSelf());
}

TEST_F(MenuSceneContentTest, ACardsPlayButtonReachesAMatchAndTheMatchComesBack) {
  Boot(data::Language::English);
  // Set before the card is pressed, as the test expects the press to lead straight into the match.
  data::SaveSystem::Instance().gameData().GetGameDatabase().isTutorialShow = true;
  menu().OpenModeSelectionPanel();
  RunFor(0.5);
  engine::GameObject& card = menu().modeContent->transform().GetChild(1).gameObject();
  engine::Button* play = nullptr;
  // Looks only at the card's direct children; a button nested deeper would leave the pointer null
  // and stop the test.
  for (int i = 0; i < card.transform().childCount(); ++i)
    if (card.transform().GetChild(i).gameObject().name() == "PlayButton")
      play = card.transform().GetChild(i).gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(play);
  // Raises the click event directly, so neither the pointer nor the card's place on the screen
  // matters.
  play->onClick.Raise();
  RunFor(0.5);
  EXPECT_EQ(engine().scenes().activeScene().name, "Game");
  // The second card, index 1, has to start Infinity.
  EXPECT_EQ(shell::InitManager::gameMode, data::GameMode::Infinity);
  ASSERT_TRUE(arena::GameController::Instance);
  arena::GameController::Instance->LoadMenu();
  RunFor(0.5);
  EXPECT_EQ(engine().scenes().activeScene().name, "Menu");
  EXPECT_TRUE(MenuManager::Instance);
}

TEST_F(MenuSceneContentTest, EveryPanelDrawsOverThePageInBothLanguages) {
  struct Panel {
    const char* name;
    void (MenuManager::*open)();
    void (MenuManager::*close)();
  };
  const Panel panels[] = {
      {"modes", &MenuManager::OpenModeSelectionPanel, &MenuManager::CloseModeSelectionPanel},
      {"profile", &MenuManager::DisplayPlayerProfilePanel, &MenuManager::ClosePlayerProfilePanel},
      {"help", &MenuManager::DisplayHelpPanel, &MenuManager::HideHelpPanel},
      {"shop", &MenuManager::DisplayShopPanel, &MenuManager::HideShopPanel},
      {"audio", &MenuManager::DisplayAudioButtons, &MenuManager::HideAudioButtons},
  };
  for (auto [language, suffix] : {std::pair{data::Language::English, "en"}, std::pair{data::Language::Farsi, "fa"}}) {
    SCOPED_TRACE(suffix);
    Boot(language);
    SDL_Surface* page = Shot(std::string("menu_") + suffix);
    for (const Panel& p : panels) {
      SCOPED_TRACE(p.name);
      (menu().*p.open)();
      RunFor(0.5);
      SDL_Surface* shown = Shot(std::string("menu_") + suffix + "_" + p.name);
      EXPECT_GT(Changed(page, shown), 0.01);
      SDL_FreeSurface(shown);
      (menu().*p.close)();
      RunFor(0.6);
    }
    menu().OpenAboutUsPupUp();
    RunFor(0.5);
    SDL_FreeSurface(Shot(std::string("menu_") + suffix + "_about"));
    engine::GameObject& about = *menu().aboutUs;
    about.SetActive(false);
    // Flying coins start around the middle and draw over the page.
    menus::CoinWallet::GetCoinEffect(5);
    RunFor(0.2);
    SDL_Surface* coins = Shot(std::string("menu_") + suffix + "_coins");
    EXPECT_GT(Changed(page, coins), 0.005);
    SDL_FreeSurface(coins);
    RunFor(1.0);
    EXPECT_EQ(menu().overlayPanel->transform().childCount(), 0);
    SDL_FreeSurface(page);
  }
}

}  // namespace
