// The game-mode panel and its card template.

#include "content/menu_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/core/objects.h"
#include "engine/ui/layout_group.h"
#include "menus/game_mode_item.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// Sized so that four cards fit the row: 4 × 268 plus 3 gaps of 22 is 1138, within the 1180 left by
// the 1220 wide modal. A fifth card would need 1428.
constexpr engine::Vector2 kCardSize{268, 470};

// A record of the detail side: a caption over a value.
engine::Text& RecordRow(GameObject& side, const char* name, const std::string& key, float y) {
  // Hangs from the top of the side, y units down, and returns the value's label so that the caller
  // can keep it for the real figure; the caption needs no pointer.
  GameObject& row = UiElement(side, name, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                           .position = {0, y}, .size = {-28, 74}});
  Plate(row, Colors::kPlate);
  GameObject& caption = UiElement(row, "Caption", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .size = {-16, 0}});
  LocalizedLabel(caption, key, 18, Colors::kMuted);
  // The value takes the lower 55 percent of the row, about 41 of its 74 units, and the caption the
  // upper half, so their boxes overlap slightly.
  GameObject& value = UiElement(row, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 0.55f}, .size = {-16, 0}});
  return AddLabel(value, "0", 26, Colors::kText);
}

// Fills an object made from the card template, starting with its RectTransform. The card has two
// sides over the same area, overview and detail, and the item keeps a pointer to each. The info
// and play buttons belong to the card itself, so they stay in place whichever side is shown.
void BuildCard(GameObject& o) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(kCardSize);
  auto& item = o.AddComponent<menus::GameModeItem>();
  item.background = &AddImage(o, "", engine::Color::White());
  // A translucent dark layer over the background image, added before the texts, which keeps them
  // readable on a bright picture.
  GameObject& shade = UiElement(o, "Shade", FullScreen());
  Plate(shade, engine::Color::FromHex(0x0b1222, 0.35f)).SetRaycastTarget(false);

  GameObject& overview = UiElement(o, "Overview", FullScreen());
  GameObject& icon = UiElement(overview, "Icon", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                  .position = {0, -44}, .size = {132, 132}});
  item.icon = &AddImage(icon, "");
  item.icon->SetPreserveAspect(true);
  item.icon->SetRaycastTarget(false);
  GameObject& name = UiElement(overview, "Name", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                  .position = {0, -186}, .size = {-20, 50}});
  item.nameText = &AddLabel(name, "", 30, Colors::kGold);
  GameObject& description = UiElement(overview, "Description",
                                      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                       .position = {0, -240}, .size = {-36, 130}});
  item.descriptionText = &AddLabel(description, "", 20, Colors::kText, TextAnchor::UpperCenter);
  item.descriptionText->SetWrap(true);
  item.overviewPanel = &overview;

  GameObject& detail = UiElement(o, "Detail", FullScreen());
  // The rows step by 84 and are 74 tall, so 10 units separate them. The last ends 366 below the
  // top, and the play button starts at 384 (470 - 18 - 68), so a fifth row would not fit.
  item.scoreText = &RecordRow(detail, "Score", "menu_best", -40);
  item.killText = &RecordRow(detail, "Kills", "menu_kills", -124);
  item.timeText = &RecordRow(detail, "Time", "menu_time", -208);
  item.foodText = &RecordRow(detail, "Food", "menu_food", -292);
  // A new card shows its overview; the detail side is complete but switched off.
  detail.SetActive(false);
  item.detailPanel = &detail;

  // Each card's handlers hold a Ref to their own item, so a click acts on the card it was made on.
  engine::Ref<menus::GameModeItem> card(&item);
  engine::Button& info = RoundButton(o, "InfoButton", "sprites/ui/icon_info.png",
                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-30, -52}, .size = {48, 48}},
                                     Colors::kBlue);
  info.onClick.Add([card] {
    if (card) card->OnInfoButton();
  });
  engine::Button& play = TextButton(o, "PlayButton",
                                    {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                     .position = {0, 18}, .size = {210, 68}},
                                    "menu_play", Colors::kGreen, 32);
  play.onClick.Add([card] {
    if (card) card->OnStartGameMode();
  });

  GameObject& banner = UiElement(o, "EventHeader", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                    .size = {196, 46}});
  Plate(banner, Colors::kOrange).SetRaycastTarget(false);
  LocalizedChild(banner, "menu_event", 22, Colors::kText);
  // The banner starts switched off, so a card shows no event mark until something turns it on
  // through the item.
  banner.SetActive(false);
  item.eventHeader = &banner;
}

// The template is a static local, so the address given to the manager in BuildModeSelection stays
// valid even if the menu scene is built again.
const engine::ObjectTemplate& ModeCardTemplate() {
  static const engine::ObjectTemplate card{"ModeItem", BuildCard};
  return card;
}

}  // namespace

// Creates no cards. The manager receives the empty row and the card template, the two things
// needed to add one card per mode later.
void BuildModeSelection(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "ModeSelectionPanel", "menu_modes_title", {1220, 640},
                           OnMenu(&menus::MenuManager::CloseModeSelectionPanel));
  // Stretched over the card and reduced by 40 and 112, the row measures 1180 × 528, which leaves
  // room for the 470 tall cards.
  GameObject& content = UiElement(*modal.card, "ModeContent", {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                               .position = {0, -36}, .size = {-40, -112}});
  auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 22;
  row.childAlignment = TextAnchor::MiddleCenter;
  manager.modeSelectionPanel = modal.panel;
  manager.modeContent = &content;
  manager.modeItem = &ModeCardTemplate();
}

}  // namespace content::menu
