// The menu as a player sees it, measured: at 1280×720, 960×720 and 800×600, in
// both languages, the header's blocks keep apart, every text stays inside its button
// with a margin, a toast keeps off the panel that opened with it, the coin balance
// shows over the panels that spend coins, and buttons that would refuse look
// disabled. With SNAKE_LAYOUT_SHOTS set to a directory, the frames measured are also
// written there as PNGs for a look.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/init_services.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "menus/balance_label.h"
#include "menus/booster_shop.h"
#include "menus/help_panel.h"
#include "menus/menu_manager.h"
#include "menus/panel_services.h"
#include "menus/shop_controller.h"
#include "menus/wof_controller.h"
#include "shell/toast_canvas.h"
#include "tests/content/menu_scenes_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/ui_geometry.h"

namespace {

using engine::GameObject;
using engine::Rect;
using menus::MenuManager;

struct WindowSize {
  int width, height;
};
const WindowSize kSizes[] = {{1280, 720}, {960, 720}, {800, 600}};

struct Language {
  data::Language language;
  const char* suffix;
  const char* longName;  // 20 characters
  const char* gameName;
};
const Language kLanguages[] = {{data::Language::English, "en", "Maximilian_Thunder99", "Snake Arena"},
                               {data::Language::Farsi, "fa", "شاهزاده مارهای تاریک", "تولوارین"}};

std::string SizeName(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

GameObject* Descendant(GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* found = Descendant(child->gameObject(), name)) return found;
  }
  return nullptr;
}

class MenuLayoutTest : public test::EngineTest {
 protected:
  MenuLayoutTest() {
    engine::Audio::InstallRecording(engine());
    test::LoadGameScenes(engine());
    engine().scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  }
  ~MenuLayoutTest() override {
    engine::Render::ReleaseOffscreenTarget();
    engine::Localization::Reset();
  }

  // The menu in `language` for a player with a long name and a large balance.
  void Open(const Language& language) {
    if (!MenuManager::Instance) {
      ASSERT_TRUE(engine().Boot("Menu"));
    }
    data::GameData& state = data::SaveSystem::Instance().gameData();
    state.GetGameDatabase().currentLanguage = language.language;
    state.GetProfile().playerName = language.longName;
    state.GetProfile().coin = 2147483647;
    state.GetGameDatabase().xp = 123456;
    engine().scenes().LoadScene("Menu");
    RunFor(0.5);
    ASSERT_TRUE(MenuManager::Instance);
  }
  MenuManager& menu() { return *MenuManager::Instance; }

  // Lays out and draws a frame at `size`; keeps it under `name` when asked to.
  void Draw(WindowSize size, const std::string& name = "") {
    const SDL_Surface* target = engine::Render::offscreenSurface();
    if (!target || target->w != size.width || target->h != size.height) {
      ASSERT_TRUE(engine::Render::UseOffscreenTarget(size.width, size.height));
    }
    engine::Render::DrawFrame();
    if (const char* directory = std::getenv("SNAKE_LAYOUT_SHOTS"); directory && !name.empty())
      engine::Render::SaveScreenshot(std::string(directory) + "/" + name + "_" + SizeName(size) + ".png");
  }

  // Screen pixels per reference unit of the menu's canvas.
  static float Scale(WindowSize size) {
    return std::sqrt(static_cast<float>(size.width) / 1280.0f * static_cast<float>(size.height) / 720.0f);
  }

  // Every visible button lies in the window (unless a scroll view clips it), and its
  // texts lie inside it with a margin and clear of its icons.
  static void ExpectTextsInsideTheirButtons(WindowSize size) {
    const float margin = 3.0f * Scale(size);
    const Rect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    int checked = 0;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
      const Rect outer = test::ScreenRect(*button->gameObject().GetComponent<engine::RectTransform>());
      EXPECT_TRUE(UnderAMask(button->gameObject()) || test::Inside(outer, window))
          << button->gameObject().name() << " at " << outer << " leaves the window";
      std::vector<Rect> icons;
      std::vector<const engine::Text*> texts;
      Collect(button->gameObject(), *button, icons, texts);
      for (const engine::Text* text : texts) {
        const Rect drawn = test::DrawnTextRect(*text);
        EXPECT_TRUE(test::Inside(drawn, outer, margin))
            << button->gameObject().name() << ": \"" << text->text() << "\" drawn at " << drawn << " in " << outer;
        // A text wholly over one of its button's pictures (a price band) is a caption
        // on it; otherwise no picture may reach into it.
        bool onAPlate = false;
        for (const Rect& icon : icons) onAPlate = onAPlate || test::Inside(drawn, icon);
        for (const Rect& icon : icons)
          EXPECT_TRUE(onAPlate || !test::Overlap(drawn, icon))
              << button->gameObject().name() << ": \"" << text->text() << "\" runs into an icon at " << icon;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
  }

  static bool UnderAMask(const GameObject& object) {
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
      if (t->gameObject().GetComponent<engine::RectMask>()) return true;
    return false;
  }

  // The drawn texts and the icons of a button, not those of a button inside it.
  static void Collect(GameObject& object, const engine::Button& owner, std::vector<Rect>& icons,
                      std::vector<const engine::Text*>& texts) {
    if (!object.activeInHierarchy()) return;
    if (auto* inner = object.GetComponent<engine::Button>(); inner && inner != &owner) return;
    if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled() && !text->text().empty())
      texts.push_back(text);
    if (auto* image = object.GetComponent<engine::Image>();
        image && image->enabled() && image != owner.targetGraphic() && image->sprite())
      icons.push_back(test::ScreenRect(*object.GetComponent<engine::RectTransform>()));
    for (engine::Transform* child : object.transform().children()) Collect(child->gameObject(), owner, icons, texts);
  }
};

TEST_F(MenuLayoutTest, TheHeadersBlocksKeepApartAndItsTextsInsideThemAtEveryWindowSize) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    Open(language);
    GameObject& page = *menu().mainMenuPanel;
    struct Element {
      const char* name;
      Rect rect;
    };
    for (WindowSize size : kSizes) {
      SCOPED_TRACE(SizeName(size));
      Draw(size, std::string("header_") + language.suffix);
      std::vector<Element> blocks;
      for (const char* name : {"ProfileBlock", "Title", "MoneyPanel", "CoinPlus", "AudioSettingsButton", "LanguageButton"}) {
        GameObject* element = Descendant(page, name);
        ASSERT_NE(element, nullptr) << name;
        blocks.push_back({name, test::ScreenRect(*element->GetComponent<engine::RectTransform>())});
        EXPECT_TRUE(test::Inside(blocks.back().rect, {0, 0, static_cast<float>(size.width),
                                                      static_cast<float>(size.height)}))
            << name << " leaves the window";
      }
      for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j)
          EXPECT_FALSE(test::Overlap(blocks[i].rect, blocks[j].rect))
              << blocks[i].name << " " << blocks[i].rect << " crosses " << blocks[j].name << " " << blocks[j].rect;

      // Each text of the header inside its own rectangle: the title, the long name,
      // the ten-digit balance, the level and the experience.
      engine::Text* title = Descendant(page, "Title")->GetComponent<engine::Text>();
      for (const engine::Text* text : {title, menu().playerNameMenu.get(), menu().playerMoneyUI.get(),
                                       menu().playerLevelUI.get(), menu().playerXPUI.get()}) {
        const Rect own = test::ScreenRect(*text->gameObject().GetComponent<engine::RectTransform>());
        EXPECT_TRUE(test::Inside(test::DrawnTextRect(*text), own))
            << "\"" << text->text() << "\" drawn at " << test::DrawnTextRect(*text) << " in " << own;
      }
    }
    // The name is only drawn shorter; the label and the saved state keep it whole.
    EXPECT_EQ(menu().playerNameMenu->text(), language.longName);
    EXPECT_EQ(data::SaveSystem::Instance().gameData().GetProfile().playerName.str(), language.longName);
    EXPECT_EQ(Descendant(page, "Title")->GetComponent<engine::Text>()->text(), language.gameName);
  }
}

TEST_F(MenuLayoutTest, EveryButtonsTextFitsItWithAMarginOnEveryPanel) {
  struct Panel {
    const char* name;
    void (MenuManager::*open)();
    void (MenuManager::*close)();
    void (*wait)();  // reloads the panel's timer into its waiting look
  };
  const Panel panels[] = {
      {"page", nullptr, nullptr, nullptr},
      {"modes", &MenuManager::OpenModeSelectionPanel, &MenuManager::CloseModeSelectionPanel, nullptr},
      {"profile", &MenuManager::DisplayPlayerProfilePanel, &MenuManager::ClosePlayerProfilePanel, nullptr},
      {"help", &MenuManager::DisplayHelpPanel, &MenuManager::HideHelpPanel, nullptr},
      {"about", &MenuManager::OpenAboutUsPupUp, nullptr, nullptr},
      {"skins", &MenuManager::DisplaySkinPanel, &MenuManager::HideSkinPanel, nullptr},
      {"customize", &MenuManager::DisplayCustomizePanel, &MenuManager::CloseCustomizePanel, nullptr},
      {"boosters", &MenuManager::DisplayBoosterPanel, &MenuManager::HideBoosterPanel, nullptr},
      {"wheel", &MenuManager::DisplayWheelOfFortunePanel, &MenuManager::CloseWheelOfFortunePanel,
       [] { menus::WofController::instance->SetTimerData(); }},
      {"tasks", &MenuManager::DisplayTaskPuup, &MenuManager::HideTaskPuup, nullptr},
      {"shop", &MenuManager::DisplayShopPanel, &MenuManager::HideShopPanel,
       [] {
         menus::ShopController::Instance->UpdateRewardVideoCoin();
         menus::ShopController::Instance->UpdateRewardVideoCoinButton();
       }},
  };
  // One size at a time, so that the drawn texts stay cached.
  for (WindowSize size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    for (const Language& language : kLanguages) {
      SCOPED_TRACE(language.suffix);
      Open(language);
      // The timed buttons show their offer first, then their countdown once reloaded.
      data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
      game.lastRewardVideoTime = menus::Services().utcNow().AddSeconds(3599);
      game.lastSpinTime = menus::Services().utcNow().AddSeconds(11 * 3600 + 3599);
      for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        if (panel.open) (menu().*panel.open)();
        RunFor(0.6);
        for (bool waiting : {false, true}) {
          if (waiting && !panel.wait) continue;
          if (waiting) {
            panel.wait();
            RunFor(0.1);
          }
          Draw(size, std::string(panel.name) + (waiting ? "_waiting_" : "_") + language.suffix);
          ExpectTextsInsideTheirButtons(size);
        }
        if (panel.close) (menu().*panel.close)();
        else if (panel.open) menu().aboutUs->SetActive(false);
        RunFor(0.6);
      }
      // The wheel's result, with the double button's play icon beside its caption.
      game.lastSpinTime = data::DateTime();
      menu().DisplayWheelOfFortunePanel();
      menus::WofController::instance->SetTimerData();
      RunFor(0.6);
      ASSERT_TRUE(menus::WofController::canSpinTheWheel);
      menus::WofController::instance->SpinTheWheel();
      RunFor(3.6);
      ASSERT_TRUE(menus::WofController::instance->ResultPanel->activeSelf());
      Draw(size, std::string("wheel_result_") + language.suffix);
      ExpectTextsInsideTheirButtons(size);
      menu().CloseWheelOfFortunePanel();
      RunFor(0.6);
    }
  }
}

TEST_F(MenuLayoutTest, TheWheelScrollsTheListUnderThePointer) {
  Open(kLanguages[0]);
  Draw({1280, 720}, "scroll");
  // The skin shop's row and the booster shop's row: a step down moves on to the
  // items further along, a step up comes back.
  for (void (MenuManager::*open)() : {&MenuManager::DisplaySkinPanel, &MenuManager::DisplayBoosterPanel}) {
    (menu().*open)();
    RunFor(0.6);
    engine::ScrollRect* list = nullptr;
    for (engine::ScrollRect* scroll : engine::FindObjectsOfType<engine::ScrollRect>())
      if (scroll->horizontal) list = scroll;
    ASSERT_NE(list, nullptr);
    list->SetHorizontalNormalizedPosition(0);
    const Rect view = test::ScreenRect(*list->gameObject().GetComponent<engine::RectTransform>());
    engine::UI::testing::Scroll(view.center(), {0, -1});
    Step();
    const float moved = list->horizontalNormalizedPosition();
    EXPECT_GT(moved, 0.0f) << list->gameObject().name();
    engine::UI::testing::Scroll(view.center(), {0, 1});
    Step();
    EXPECT_LT(list->horizontalNormalizedPosition(), moved);
  }
}

TEST_F(MenuLayoutTest, TheShortfallToastRisesOnAPlateWithoutCoveringTheCoinShopThatOpensWithIt) {
  content::CreateToastCanvas();
  Open(kLanguages[1]);
  data::SaveSystem::Instance().gameData().GetProfile().coin = 0;
  for (WindowSize size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    menu().DisplayBoosterPanel();
    RunFor(0.6);
    Draw(size);
    // A tap on the first booster's buy button, through the pointer.
    engine::GameObject* buy = Descendant(menu().boosterShopPanel->gameObject(), "BuyButton");
    ASSERT_NE(buy, nullptr);
    const engine::Vector2 at = test::ScreenRect(*buy->GetComponent<engine::RectTransform>()).center();
    engine::Input::testing::PressPointer(at);
    Step();
    engine::Input::testing::ReleasePointer(at);
    Step();
    shell::ToastCanvas& toast = *shell::ToastCanvas::Instance;
    ASSERT_TRUE(toast.checkShow());
    ASSERT_TRUE(menu().shopPanel->activeSelf());
    const engine::RectTransform& card = *Descendant(*menu().shopPanel, "Card")->GetComponent<engine::RectTransform>();
    int seen = 0;
    for (int frame = 0; toast.checkShow(); ++frame, Step()) {
      if (toast.toastTextAlpha->alpha() < 0.05f) continue;  // faded out of sight
      const Rect plate = test::ScreenRect(*toast.toastTextTransform);
      EXPECT_FALSE(test::Overlap(plate, test::ScreenRect(card))) << "frame " << frame << ": " << plate;
      if (frame == 30 || frame == 90) {
        Draw(size, "toast_" + std::to_string(frame));
        EXPECT_TRUE(test::Inside(test::DrawnTextRect(*toast.toastText), plate, 4.0f)) << "the message on its plate";
      }
      ++seen;
    }
    EXPECT_GT(seen, 90);
    menu().HideShopPanel();
    menu().HideBoosterPanel();
    RunFor(0.6);
  }
}

TEST_F(MenuLayoutTest, TheBalanceShowsOverEveryPanelThatSpendsCoins) {
  Open(kLanguages[0]);
  data::Profile& profile = data::SaveSystem::Instance().gameData().GetProfile();
  struct Panel {
    const char* name;
    void (MenuManager::*open)();
    void (MenuManager::*close)();
  };
  for (const Panel& panel : {Panel{"skins", &MenuManager::DisplaySkinPanel, &MenuManager::HideSkinPanel},
                             Panel{"boosters", &MenuManager::DisplayBoosterPanel, &MenuManager::HideBoosterPanel},
                             Panel{"avatars", &MenuManager::DisplayPlayerProfilePanel,
                                   &MenuManager::ClosePlayerProfilePanel}}) {
    SCOPED_TRACE(panel.name);
    profile.coin = 420;
    (menu().*panel.open)();
    RunFor(0.6);
    std::vector<menus::BalanceLabel*> shown = engine::FindObjectsOfType<menus::BalanceLabel>();
    ASSERT_EQ(shown.size(), 1u);
    Draw({1280, 720}, std::string("balance_") + panel.name);
    EXPECT_TRUE(test::Inside(test::ScreenRect(*shown[0]->gameObject().GetComponent<engine::RectTransform>()),
                             {0, 0, 1280, 720}));
    EXPECT_EQ(shown[0]->label->text(), "420");
    profile.coin = 365;  // a purchase went through
    Step();
    EXPECT_EQ(shown[0]->label->text(), "365");
    (menu().*panel.close)();
    RunFor(0.6);
  }
}

TEST_F(MenuLayoutTest, TheTimedButtonsLookDisabledWhileTheyWaitAndTheCoinShopHoldsTheFreeCoinsVideo) {
  static data::DateTime now;
  now = data::DateTime::UtcNow();
  menus::PanelServices clock;
  clock.utcNow = [] { return now; };
  menus::UseServices(clock);
  engine().scenes().AddStartupHook([] {
    data::GameDatabase& game = data::SaveSystem::Instance().gameData().GetGameDatabase();
    game.lastRewardVideoTime = now.AddSeconds(100);
    game.lastSpinTime = now.AddSeconds(100);
  });
  ASSERT_TRUE(engine().Boot("Menu"));
  RunFor(0.5);
  struct Timed {
    const char* name;
    void (MenuManager::*open)();
    void (MenuManager::*close)();
    engine::Button* (*button)();
    engine::Text* (*countdown)();
  };
  for (const Timed& timed : {
           Timed{"free coins", &MenuManager::DisplayShopPanel, &MenuManager::HideShopPanel,
                 [] { return menus::ShopController::Instance->coinRewardVideoButton.get(); },
                 [] { return menus::ShopController::Instance->coinRewardVideoText.get(); }},
           Timed{"wheel", &MenuManager::DisplayWheelOfFortunePanel, &MenuManager::CloseWheelOfFortunePanel,
                 [] { return menus::WofController::instance->spinButtonUI.get(); },
                 [] { return menus::WofController::instance->spinButtonNotreadyLabel.get(); }}}) {
    SCOPED_TRACE(timed.name);
    (menu().*timed.open)();
    RunFor(0.6);
    engine::Button* button = timed.button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(button->drawnTint(), button->colors().disabled);
    // The countdown runs on screen, whichever panel holds it.
    const std::string before = timed.countdown()->text();
    now = now.AddSeconds(1.2);
    Step();
    EXPECT_NE(timed.countdown()->text(), before);
    EXPECT_EQ(timed.countdown()->text().substr(0, 6), "00:01:");
    (menu().*timed.close)();
    RunFor(0.6);
  }
  // The free-coins video is the coin shop's, not the skin shop's.
  engine::Button& video = *menus::ShopController::Instance->coinRewardVideoButton;
  bool inShop = false;
  for (const engine::Transform* t = &video.transform(); t; t = t->parent())
    inShop = inShop || &t->gameObject() == menu().shopPanel.get();
  EXPECT_TRUE(inShop);
  menus::ResetServices();
}

TEST_F(MenuLayoutTest, TheHelpsLastSlideNamesTheDesktopsBoostKeys) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    Open(language);
    menu().DisplayHelpPanel();
    RunFor(0.6);
    auto& slides = *menu().helpPanel->GetComponent<menus::HelpPanel>();
    for (int i = 1; i < menus::HelpPanel::kTotalSlides; ++i) {
      slides.NextSlide();
      RunFor(0.5);
    }
    Draw({1280, 720}, std::string("help_last_") + language.suffix);
    const engine::Text* text = Descendant(*menu().helpPanel, "Page4")->transform().GetChild(1).gameObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    for (const char* key : language.language == data::Language::English ? std::vector<const char*>{"Space", "mouse"}
                                                                         : std::vector<const char*>{"فاصله", "ماوس"})
      EXPECT_NE(text->text().find(key), std::string::npos) << text->text();
    menu().HideHelpPanel();
    RunFor(0.6);
  }
}

TEST_F(MenuLayoutTest, TheSkinsSceneKeepsItsCardsTopRowApartAndItsTextsInsideTheirButtons) {
  ASSERT_TRUE(engine().Boot("Skins"));
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    data::GameData& state = data::SaveSystem::Instance().gameData();
    state.GetGameDatabase().currentLanguage = language.language;
    state.GetProfile().coin = 2147483647;
    engine().scenes().LoadScene("Skins");
    RunFor(0.5);
    ASSERT_TRUE(menus::ShopController::Instance);
    GameObject& card = *Descendant(*engine::FindObject("Canvas"), "Card");
    for (bool waiting : {false, true}) {
      if (waiting) {
        state.GetGameDatabase().lastRewardVideoTime = menus::Services().utcNow().AddSeconds(3599);
        menus::ShopController::Instance->UpdateRewardVideoCoin();
        menus::ShopController::Instance->UpdateRewardVideoCoinButton();
        RunFor(0.1);
      }
      for (WindowSize size : kSizes) {
        SCOPED_TRACE(SizeName(size));
        Draw(size, std::string("skins_scene") + (waiting ? "_waiting_" : "_") + language.suffix);
        std::vector<std::pair<const char*, Rect>> row;
        for (const char* name : {"BackButton", "MoneyPanel", "Title", "RewardVideo"})
          row.emplace_back(name, test::ScreenRect(*Descendant(card, name)->GetComponent<engine::RectTransform>()));
        for (size_t i = 0; i < row.size(); ++i)
          for (size_t j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(test::Overlap(row[i].second, row[j].second)) << row[i].first << " crosses " << row[j].first;
        const engine::Text& balance = *Descendant(card, "MoneyPanel")->transform().GetChild(1).gameObject().GetComponent<engine::Text>();
        EXPECT_TRUE(test::Inside(test::DrawnTextRect(balance), row[1].second)) << balance.text();
        ExpectTextsInsideTheirButtons(size);
      }
    }
    state.GetGameDatabase().lastRewardVideoTime = data::DateTime();
  }
}

}  // namespace
