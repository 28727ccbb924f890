// The menu's main page.

#include <algorithm>

#include "content/menu_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scale_to_fit.h"
#include "menus/menu_sounds.h"
#include "shell/button_state_controller.h"

namespace content::menu {
namespace {

using engine::Color;
using engine::GameObject;
using menus::MenuManager;

// Loads the controller on the first call and returns the same one afterwards. If the file cannot
// be read, the error is logged once and the null result is kept, so later calls return null too.
std::shared_ptr<const engine::AnimatorController> AudioButtonsAnimation() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    // Runs before the load and, being inside the initialiser, only once from here.
    RegisterAlphaProperty();
    std::string error;
    auto loaded = engine::AnimatorController::Load(engine::AssetDirectory::PathOf("anim/audio_buttons.json"), error);
    if (!loaded) engine::Log::Error("The audio buttons' animation cannot be read: " + error);
    return loaded;
  }();
  return controller;
}

// The header's row, in reference units from the top corners: the profile block on
// the left, the coins and their plus button on the right, the title between them.
constexpr float kHeaderTop = 20;
constexpr float kHeaderEdge = 22;
constexpr float kProfileWidth = 400;
constexpr float kPlusSize = 64;
constexpr float kMoneyWidth = 200;
constexpr float kHeaderGap = 16;
constexpr float kRightBlockWidth = kPlusSize + 8 + kMoneyWidth;

// Avatar, name, level and the experience bar, top left.
void BuildProfileBlock(GameObject& page, MenuManager& manager) {
  GameObject& block = UiElement(page, "ProfileBlock", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                       .position = {kHeaderEdge, -kHeaderTop},
                                                       .size = {kProfileWidth, 112}});
  Plate(block, Colors::kPlate);
  engine::Button& avatar = RoundButton(block, "AvatarButton", "sprites/avatars/avatar_0.png",
                                       {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                        .position = {10, 0}, .size = {96, 96}},
                                       Colors::kGold, 0.84f);
  avatar.onClick.Add(OnMenu(&MenuManager::DisplayPlayerProfilePanel));
  manager.menuProfilePicture = avatar.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Image>();

  // A long name is drawn smaller, then cut; the saved name stays whole.
  GameObject& name = UiElement(block, "Name", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1},
                                               .position = {118, -10}, .size = {-134, 44}});
  manager.playerNameMenu = &AddLabel(name, "", 28, Colors::kText, engine::TextAnchor::MiddleLeft);
  manager.playerNameMenu->SetShrinkToFit(20);

  GameObject& level = UiElement(block, "Level", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                                 .position = {118, 14}, .size = {52, 48}});
  AddImage(level, "sprites/ui/icon_star.png", Colors::kGold).SetRaycastTarget(false);
  manager.playerLevelUI = &LabelChild(level, "1", 20, Color::FromHex(0x3a2a00), engine::TextAnchor::MiddleCenter,
                                      {8, 0});
  manager.playerLevelUI->SetShrinkToFit(12);

  GameObject& bar = UiElement(block, "XpBar", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0},
                                               .position = {178, 22}, .size = {-196, 32}});
  AddImage(bar, "sprites/ui/bar.png", Color::FromHex(0x060b18), true).SetRaycastTarget(false);
  GameObject& fill = UiElement(bar, "Fill", FullScreen());
  engine::Image& fillImage = AddImage(fill, "sprites/ui/bar_fill.png", Colors::kTeal, true);
  fillImage.SetType(engine::ImageType::Filled);
  fillImage.SetFillMethod(engine::FillMethod::Horizontal);
  fillImage.SetRaycastTarget(false);
  manager.xpBarUI = &fillImage;
  manager.playerXPUI = &LabelChild(bar, "0/200", 18, Colors::kText, engine::TextAnchor::MiddleCenter, {8, 0});
  manager.playerXPUI->SetShrinkToFit(12);
}

// The coin counter with its plus button, top right; the flying coins' destination.
void BuildMoney(GameObject& page, MenuManager& manager) {
  GameObject& money = UiElement(page, "MoneyPanel", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                                     .position = {-(kHeaderEdge + kPlusSize + 8), -(kHeaderTop + 10)},
                                                     .size = {kMoneyWidth, 70}});
  Plate(money, Colors::kPlate);
  GameObject& icon = UiElement(money, "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                               .position = {10, 0}, .size = {52, 52}});
  AddImage(icon, "sprites/ui/coin.png").SetRaycastTarget(false);
  GameObject& value = UiElement(money, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                 .position = {70, 0}, .size = {-84, 0}});
  manager.playerMoneyUI = &AddLabel(value, "0", 32, Colors::kGold, engine::TextAnchor::MiddleLeft);
  manager.playerMoneyUI->SetShrinkToFit(16);
  manager.moneyPanel = &money;

  engine::Button& plus = RoundButton(page, "CoinPlus", "sprites/ui/icon_plus.png",
                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                      .position = {-kHeaderEdge, -(kHeaderTop + 13)}, .size = {kPlusSize, kPlusSize}},
                                     Colors::kGreen);
  plus.onClick.Add(OnMenu(&MenuManager::DisplayShopPanel));
  manager.coinPlus = &plus.gameObject();
}

// The game's name in the middle of the screen, as wide as the blocks on either side
// leave it; drawn smaller when the window is narrow.
void BuildTitle(GameObject& page) {
  const float reserved = std::max(kHeaderEdge + kProfileWidth, kHeaderEdge + kRightBlockWidth) + kHeaderGap;
  GameObject& title = UiElement(page, "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                .position = {0, -(kHeaderTop + 10)}, .size = {-2 * reserved, 80}});
  LocalizedLabel(title, "game_name", 54, Colors::kText).SetShrinkToFit(26);
}

// The settings button opens the music and sound switches below it; the language
// button sits beside it.
void BuildSwitches(GameObject& page, MenuManager& manager) {
  engine::Button& settings = RoundButton(page, "AudioSettingsButton", "sprites/ui/icon_settings.png",
                                         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                          .position = {-kHeaderEdge, -116}, .size = {72, 72}},
                                         Colors::kCardLight);
  settings.onClick.Add(OnMenu(&MenuManager::ClickOnAudioSettingButton));

  GameObject& group = UiElement(page, "AudioButtons", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                       .position = {-60, -196}, .size = {72, 160}});
  group.AddComponent<engine::CanvasGroup>();
  group.AddComponent<engine::Animator>().SetController(AudioButtonsAnimation());
  struct Switch {
    const char* name;
    shell::ButtonStateController::SoundType type;
    const char* off;
    const char* on;
    float y;
  };
  for (const Switch& s : {Switch{"MusicButton", shell::ButtonStateController::SoundType::Music,
                                 "sprites/ui/icon_music_off.png", "sprites/ui/icon_music_on.png", 0},
                          Switch{"SoundButton", shell::ButtonStateController::SoundType::Sound,
                                 "sprites/ui/icon_sound_off.png", "sprites/ui/icon_sound_on.png", -84}}) {
    engine::Button& button = RoundButton(group, s.name, s.on,
                                         {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                          .position = {0, s.y}, .size = {72, 72}},
                                         Colors::kBlue);
    auto& state = button.gameObject().AddComponent<shell::ButtonStateController>();
    state.type = s.type;
    state.availableStates = {SpriteAt(s.off), SpriteAt(s.on)};
    state.buttonImage = &button.gameObject().transform().GetChild(0).gameObject();
    engine::Ref<shell::ButtonStateController> target(&state);
    button.onClick.Add([target] {
      menus::PlayClick();
      if (target) target->ChangeState();
    });
  }
  manager.audioButtons = &group;

  engine::Button& language = TextButton(page, "LanguageButton",
                                        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                         .position = {-108, -120}, .size = {140, 64}},
                                        "menu_language", Colors::kCardLight, 24);
  language.onClick.Add(OnMenu(&MenuManager::OnChangeLanguageButton));
}

void BuildShortcuts(GameObject& page) {
  GameObject& row = UiElement(page, "Shortcuts", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                  .position = {0, 18}, .size = {1100, 118}});
  row.AddComponent<engine::ScaleToFit>().margin = 8;
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 16;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  struct Shortcut {
    const char* name;
    const char* icon;
    const char* key;
    Color tint;
    void (MenuManager::*handler)();
  };
  const Shortcut shortcuts[] = {
      {"SkinsButton", "sprites/skins/skin_2_head.png", "menu_skins", Colors::kPurple, &MenuManager::DisplaySkinPanel},
      {"CustomizeButton", "sprites/food/food_skin_1_icon.png", "menu_customize", Colors::kTeal,
       &MenuManager::DisplayCustomizePanel},
      {"BoostersButton", "sprites/boosters/booster_3.png", "menu_boosters", Colors::kOrange,
       &MenuManager::DisplayBoosterPanel},
      {"WheelButton", "sprites/ui/wheel.png", "menu_wheel", Colors::kRed,
       &MenuManager::DisplayWheelOfFortunePanel},
      {"TasksButton", "sprites/ui/icon_check.png", "menu_tasks", Colors::kGreen, &MenuManager::DisplayTaskPuup},
      {"HelpButton", "sprites/ui/icon_help.png", "menu_help", Colors::kBlue, &MenuManager::DisplayHelpPanel},
      {"AboutButton", "sprites/ui/icon_info.png", "menu_about", Colors::kCardLight, &MenuManager::OpenAboutUsPupUp},
      {"RateButton", "sprites/ui/icon_star.png", "menu_rate", Color::FromHex(0xd9a520), &MenuManager::OnRateButton},
  };
  for (const Shortcut& s : shortcuts) ShortcutButton(row, s.name, s.icon, s.key, s.tint).onClick.Add(OnMenu(s.handler));
}

}  // namespace

void BuildMainPage(GameObject& canvas, MenuManager& manager) {
  GameObject& page = UiElement(canvas, "MainMenuPanel", FullScreen());
  manager.mainMenuPanel = &page;
  BuildProfileBlock(page, manager);
  BuildMoney(page, manager);
  BuildSwitches(page, manager);
  BuildTitle(page);

  engine::Button& play = TextButton(page, "PlayButton",
                                    {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                     .position = {0, 158}, .size = {340, 100}},
                                    "menu_play", Colors::kGreen, 46);
  play.onClick.Add(OnMenu(&MenuManager::OpenModeSelectionPanel));
  BuildShortcuts(page);
}

}  // namespace content::menu
