/*
 * Assembles the match's leaderboard and its crown and leaves their behaviour to the arena
 * components. BuildLeaderboard makes the plate, a column inside it and the manager, which receives
 * the column and the row template. No row is made here: BuildRow puts one together when the
 * template is instantiated, and the row's ListItem then points at the labels to fill in.
 */
#include "content/game_leaderboard.h"

#include "arena/crown_controller.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/list_item.h"
#include "content/content_kit.h"
#include "engine/ui/layout_group.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

constexpr float kRowWidth = 300.0f;
constexpr float kRowHeight = 27.0f;

engine::Text& Cell(GameObject& row, const char* name, float left, float width, engine::TextAnchor alignment) {
  GameObject& cell = UiElement(row, name, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f},
                                           .position = {left, 0}, .size = {width, 0}});
  return AddLabel(cell, "", 20, Color::White(), alignment);
}

void BuildRow(GameObject& row) {
  auto& rect = row.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({kRowWidth, kRowHeight});
  auto& item = row.AddComponent<arena::ListItem>();
  // The columns span 8 to 46, 48 to 228 and 228 to 292, which leaves 8 free at the right of a
  // 300-wide row. Widening one means moving those after it.
  item.rankUI = &Cell(row, "Rank", 8, 38, engine::TextAnchor::MiddleLeft);
  item.playerNameUI = &Cell(row, "Name", 48, 180, engine::TextAnchor::MiddleLeft);
  item.scoreUI = &Cell(row, "Score", 228, 64, engine::TextAnchor::MiddleRight);
}

void BuildCrown() {
  GameObject& crown = engine::CreateGameObject("Crown");
  crown.transform().SetPosition({arena::CrownController::kParkedAt, arena::CrownController::kParkedAt, 0});
  // The picture hangs 0.72 above the root, so the root can be put on a point and the crown shows
  // over it.
  SpriteChild(crown, "Picture", "sprites/arena/crown.png", Order::kHeadDecor, 1.1f, Color::White(), {0, 0.72f, 0});
  crown.AddComponent<arena::CrownController>();
}

}  // namespace

const engine::ObjectTemplate& LeaderboardRowTemplate() {
  static const engine::ObjectTemplate t{"ListItem", BuildRow};
  return t;
}

void BuildLeaderboard(GameObject& canvas) {
  // The plate is 316 by 286, and the inner area below gives up 16 each way, leaving 300 by 270:
  // room for ten rows of 27.
  GameObject& plate = UiElement(canvas, "Leaderboard", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                                        .position = {-20, -20}, .size = {kRowWidth + 16, 10 * kRowHeight + 16}});
  AddImage(plate, "sprites/ui/panel.png", Color::FromHex(0x0b1222, 0.55f), true).SetRaycastTarget(false);
  GameObject& rows = UiElement(plate, "Rows", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-16, -16}});
  auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
  column.childAlignment = engine::TextAnchor::UpperCenter;

  auto& board = plate.AddComponent<arena::IngameLeaderboardManager>();
  board.listItemsParent = &rows;
  board.listItemPrefab = &LeaderboardRowTemplate();
  board.tierColors = {Color::FromHex(0xffd54a), Color::FromHex(0xdfe6f0), Color::FromHex(0xe59a5c)};
  board.defaultColor = Color::FromHex(0xf4f7ff);
  BuildCrown();
}

}  // namespace content
