/*
 * Builds the match's UI under one canvas and returns a GameHud with pointers to the parts used
 * from outside. Small helpers make counters, icon buttons and captioned figures;
 * BuildGameoverContent fills the result panel's own fields. Children made later lie over earlier
 * ones, so the order of steps in BuildGameHud is the layering: joystick area, counters and
 * controls, game-over panel, loading overlay. The pointers are plain and valid only while the
 * canvas and its children live. The panels are left active, and the panel's two buttons get no
 * click handlers here.
 */
#include "content/game_hud.h"

#include "arena/gameover_panel.h"
#include "arena/joystick.h"
#include "arena/speed_boost_controller.h"
#include "content/content_kit.h"
#include "content/game_boosters.h"
#include "content/game_leaderboard.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/i18n/localization.h"
#include "shell/localization_manager.h"

namespace content {
namespace {

// The overlay's fade: a designer file; without it the overlay simply goes.
std::shared_ptr<const engine::AnimatorController> LoadingPanelAnimation() {
  // Loaded on the first call and kept. A failed load is kept too: the error is logged once, and
  // later calls return the same null pointer.
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    // The name has to be known before an animation that uses "alpha" is loaded or played.
    RegisterAlphaProperty();
    std::string error;
    auto loaded = engine::AnimatorController::Load(engine::AssetDirectory::PathOf("anim/loading_panel.json"), error);
    if (!loaded) engine::Log::Error("The loading overlay's animation cannot be read: " + error);
    return loaded;
  }();
  return controller;
}

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kPanel = Color::FromHex(0x0b1222, 0.62f);
const Color kText = Color::FromHex(0xf4f7ff);

// A rounded dark plate with an icon on the left and a number beside it.
engine::Text& Counter(GameObject& group, const std::string& icon, Vector2 size) {
  // The size must be the group's own, as the parts are placed by it. For 210 by 66 the icon is 50
  // units square and ends at 60, and the number runs from 66 to 198, which leaves 12 free on the
  // right.
  AddImage(group, "sprites/ui/panel.png", kPanel, true).SetRaycastTarget(false);
  GameObject& picture = UiElement(group, "Icon", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                  .position = {10, 0}, .size = {size.y - 16, size.y - 16}});
  AddImage(picture, icon).SetRaycastTarget(false);
  picture.GetComponent<engine::Image>()->SetPreserveAspect(true);
  GameObject& value = UiElement(group, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                 .position = {size.y, 0}, .size = {-size.y - 12, 0}});
  return AddLabel(value, "0", 34, kText, engine::TextAnchor::MiddleLeft);
}

engine::Button& IconButton(GameObject& parent, const std::string& name, const std::string& icon, Vector2 at,
                           const Color& tint) {
  GameObject& b = UiElement(parent, name, {.position = at, .size = {150, 150}});
  auto& plate = AddImage(b, "sprites/ui/button_round.png", tint);
  auto& button = b.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  GameObject& symbol = UiElement(b, "Icon", {.size = {84, 84}});
  // The icon takes no touches, so the whole button answers through its plate.
  AddImage(symbol, icon).SetRaycastTarget(false);
  return button;
}

// A text of the string table in the selected language ("[key]" without one).
std::string UiText(std::string_view key) {
  // A live manager decides alone: its answer is returned whatever it is, and the table below is
  // not asked.
  if (shell::LocalizationManager* texts = shell::LocalizationManager::Instance.get())
    return texts->GetLocalizedString(key);
  // Without a manager the main table is asked directly. A missing table and a missing key both
  // fall through to the bracketed key, which is easy to spot on screen.
  if (const engine::StringTable* table = engine::Localization::GetTable(shell::LocalizationManager::MainTableName))
    if (const std::string* text = table->GetEntry(key)) return *text;
  return "[" + std::string(key) + "]";
}

// A caption over a big number; answers the number's label.
engine::Text& Figure(GameObject& group, const char* name, std::string_view caption, Vector2 at) {
  // The caption takes the top 36 units and the number the bottom 70, which leaves a gap of 4 in
  // the box's 110.
  GameObject& box = UiElement(group, name, {.position = at, .size = {220, 110}});
  GameObject& title = UiElement(box, "Caption", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                 .size = {0, 36}});
  AddLabel(title, UiText(caption), 24, Color::FromHex(0x9fb0d0));
  GameObject& value = UiElement(box, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                               .size = {0, 70}});
  return AddLabel(value, "0", 56, kText);
}

// Everything the panel settles and shows, above its two buttons.
void BuildGameoverContent(GameObject& card) {
  // The panel's fields are filled with pointers to parts below this card. Captions are looked up
  // once, here, in the language of that moment; the numbers are only starting values.
  auto& panel = card.AddComponent<arena::GameoverPanel>();
  GameObject& title = UiElement(card, "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                .position = {0, -18}, .size = {0, 56}});
  AddLabel(title, UiText("gameover_title"), 40, kText);

  // Rank and score stand side by side: 220-unit boxes at -125 and 125 leave 30 between them and
  // fit into the 500.
  GameObject& normal = UiElement(card, "NormalScoreGroup", {.position = {0, 70}, .size = {500, 120}});
  panel.rankUI = &Figure(normal, "Rank", "gameover_rank", {-125, 0});
  panel.scoreUI = &Figure(normal, "Score", "gameover_score", {125, 0});
  panel.normalScoreGroup = &normal;
  // Same place and size as the normal group, so the two would cover each other if shown together.
  GameObject& royale = UiElement(card, "BattleRoyaleGroup", {.position = {0, 70}, .size = {500, 120}});
  panel.battleRoyaleRankUI = &Figure(royale, "Placement", "gameover_placement", {0, 0});
  panel.battleRoyaleGroup = &royale;

  GameObject& best = UiElement(card, "NewBest", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-64, -112},
                                                 .size = {150, 44}});
  AddImage(best, "sprites/ui/panel.png", Color::FromHex(0xffb13d), true).SetRaycastTarget(false);
  AddLabel(best, UiText("gameover_new_best"), 22, Color::FromHex(0x2a1600));
  best.transform().SetLocalRotation(engine::RotationZ(-12.0f));
  panel.newBestUI = &best;

  // Level, experience bar and the coins won.
  GameObject& level = UiElement(card, "Level", {.position = {-190, -40}, .size = {76, 76}});
  AddImage(level, "sprites/ui/circle.png", Color::FromHex(0x3d8bff)).SetRaycastTarget(false);
  panel.currentLevelUI = &AddLabel(level, "1", 34, kText);
  GameObject& bar = UiElement(card, "XpBar", {.position = {10, -40}, .size = {300, 30}});
  AddImage(bar, "sprites/ui/bar.png", Color::FromHex(0x0b1222), true).SetRaycastTarget(false);
  // The fill spans the whole bar and shows progress by its fill amount, not its width; it starts
  // at 0.
  GameObject& fill = UiElement(bar, "Fill", FullScreen());
  auto& fillImage = AddImage(fill, "sprites/ui/white.png", Color::FromHex(0x7fffb0));
  fillImage.SetType(engine::ImageType::Filled);
  fillImage.SetFillMethod(engine::FillMethod::Horizontal);
  fillImage.SetFillAmount(0.0f);
  fillImage.SetRaycastTarget(false);
  panel.xpBarUI = &fillImage;
  // Made after the fill so that the numbers lie over it.
  GameObject& xp = UiElement(bar, "Xp", FullScreen());
  panel.xpUI = &AddLabel(xp, "0/0", 20, kText);
  GameObject& coins = UiElement(card, "Coins", {.position = {210, -40}, .size = {110, 50}});
  GameObject& coin = UiElement(coins, "Icon", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                               .size = {40, 40}});
  AddImage(coin, "sprites/ui/coin.png").SetRaycastTarget(false);
  // The number starts 46 units in, 40 for the coin and 6 of gap, and its width is cut by the same
  // 46 to end at the parent's edge.
  GameObject& prize = UiElement(coins, "Prize", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                 .position = {46, 0}, .size = {-46, 0}});
  panel.prizeCoinUI = &AddLabel(prize, "0", 32, Color::FromHex(0xffd54a), engine::TextAnchor::MiddleLeft);
}

}  // namespace

GameHud BuildGameHud() {
  GameHud hud;
  GameObject& root = engine::CreateGameObject("Canvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  // Width and height of the screen weigh equally in the scale; the sizes below are units of the
  // 1280 by 720 layout.
  canvas.SetMatchWidthOrHeight(0.5f);
  hud.canvas = &root;

  // The joystick's touch area is the left half of the screen, beneath everything else.
  GameObject& area = UiElement(root, "Joystick", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}});
  // Clear but still a target for touches: this image is what the finger hits, as ring and knob
  // take none.
  AddImage(area, "", Color::Clear());
  // Anchored at the area's lower left corner, so the ring's position is measured from there to its
  // centre.
  GameObject& ring = UiElement(area, "Ring", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {240, 240}});
  AddImage(ring, "sprites/ui/ring.png", Color::White().WithAlpha(0.8f)).SetRaycastTarget(false);
  GameObject& knob = UiElement(ring, "Knob", {.size = {110, 110}});
  AddImage(knob, "sprites/ui/knob.png").SetRaycastTarget(false);
  auto& joystick = area.AddComponent<arena::IngameJoystick>();
  joystick.background = ring.GetComponent<engine::RectTransform>();
  joystick.handle = knob.GetComponent<engine::RectTransform>();
  hud.joystick = &area;
  hud.ingameJoystick = &joystick;

  GameObject& score = UiElement(root, "ScoreGroup", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                     .position = {24, -24}, .size = {210, 66}});
  hud.score = &Counter(score, "sprites/ui/icon_star.png", {210, 66});
  hud.scoreGroup = &score;
  // In the same corner as the score counter, so only one of the two can be readable at a time.
  GameObject& enemies = UiElement(root, "EliminationGroup", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                             .position = {24, -24}, .size = {210, 66}});
  hud.enemies = &Counter(enemies, "sprites/skins/skin_3_head.png", {210, 66});
  hud.eliminationGroup = &enemies;

  GameObject& clock = UiElement(root, "Timer", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                .position = {0, -24}, .size = {150, 62}});
  AddImage(clock, "sprites/ui/panel.png", kPanel, true).SetRaycastTarget(false);
  hud.timer = &AddLabel(clock, "", 34, kText);

  BuildLeaderboard(root);
  hud.boosterBar = &BuildBoosterBar(root);

  GameObject& boost = UiElement(root, "BoostButton", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                                      .position = {-40, 40}, .size = {118, 118}});
  // The plate keeps taking touches for the speed boost, while the bolt above it lets them through.
  AddImage(boost, "sprites/ui/button_round.png", Color::White().WithAlpha(0.55f));
  boost.AddComponent<arena::SpeedBoostController>();
  GameObject& bolt = UiElement(boost, "Icon", {.size = {78, 78}});
  AddImage(bolt, "sprites/boosters/booster_3.png").SetRaycastTarget(false);

  // The game-over panel: the arena dimmed, the match's result, the two ways on.
  GameObject& panel = UiElement(root, "GameoverPanel", FullScreen());
  // Covers the screen and still takes touches, so they do not reach the joystick or the buttons
  // beneath while the panel is shown.
  AddImage(panel, "", Color::FromHex(0x050914, 0.6f));
  GameObject& card = UiElement(panel, "Card", {.size = {560, 470}});
  AddImage(card, "sprites/ui/panel.png", Color::FromHex(0x18233d, 0.96f), true);
  BuildGameoverContent(card);
  hud.restart = &IconButton(card, "RestartButton", "sprites/ui/icon_play.png", {-110, -150}, Color::FromHex(0x35c76f));
  hud.menu = &IconButton(card, "MenuButton", "sprites/ui/icon_back.png", {110, -150}, Color::FromHex(0x3d8bff));
  hud.gameoverPanel = &panel;

  // The loading overlay covers the arena while the match sets up.
  GameObject& loading = UiElement(root, "LoadingPanel", FullScreen());
  // The overlay is made last so that it lies over everything, the game-over panel included.
  AddImage(loading, "", Color::FromHex(0x0b1222));
  // The alpha animation looks for a canvas group first; with it the overlay and its mark fade as
  // one, without it only the background would.
  loading.AddComponent<engine::CanvasGroup>();
  loading.AddComponent<engine::Animator>().SetController(LoadingPanelAnimation());
  GameObject& mark = UiElement(loading, "Mark", {.size = {160, 160}});
  AddImage(mark, "sprites/skins/skin_0_head.png").SetRaycastTarget(false);
  hud.loadingPanel = &loading;
  return hud;
}

}  // namespace content
