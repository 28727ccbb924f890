// The profile panel and its avatar tile.

#include "content/menu_kit.h"
#include "content/menu_panels_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/core/objects.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "menus/player_profile_panel.h"
#include "menus/profile_picture_item.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// Builds one avatar tile on a bare object; AvatarTileTemplate wraps it for the panel. The
// background image doubles as the button's target graphic, so the button has to be added after it.
void BuildTile(GameObject& o) {
  o.AddComponent<engine::RectTransform>().SetSizeDelta({104, 104});
  auto& item = o.AddComponent<menus::ProfilePictureItem>();
  item.backImage = &AddImage(o, "sprites/ui/tab.png", engine::Color::FromHex(0x8fa6e0), true);
  item.button = &o.AddComponent<engine::Button>();
  item.button->SetTargetGraphic(item.backImage.get());
  // Anchors in opposite corners make the size a difference from the parent: 104 - 18 = 86 units, a
  // 9-unit rim of background on each side.
  GameObject& picture = UiElement(o, "Picture", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-18, -18}});
  item.picture = &AddImage(picture, "");
  item.picture->SetPreserveAspect(true);
  // The picture covers most of the button, so it must not take the pointer itself. The price strip
  // and the coin below are switched off for the same reason.
  item.picture->SetRaycastTarget(false);
  // A strip stretched along the bottom edge: 104 - 12 = 92 wide and 30 high, raised 4 units.
  GameObject& price = UiElement(o, "PricePanel", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                  .position = {0, 4}, .size = {-12, 30}});
  Plate(price, Colors::kPlate).SetRaycastTarget(false);
  GameObject& coin = UiElement(price, "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                               .position = {6, 0}, .size = {22, 22}});
  AddImage(coin, "sprites/ui/coin.png").SetRaycastTarget(false);
  // The coin ends at 6 + 22 = 28, so the text starts at 30. Its width is 92 - 34 = 58, which ends
  // it 4 units before the strip's right edge.
  GameObject& value = UiElement(price, "Price", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                 .position = {30, 0}, .size = {-34, 0}});
  item.priceText = &AddLabel(value, "", 18, Colors::kGold, TextAnchor::MiddleLeft);
  item.pricePanel = &price;

  // The click handler holds a Ref and tests it, so a click arriving after the tile is gone does
  // nothing. Forget() lets the handler return without waiting for OnSelect to finish.
  engine::Ref<menus::ProfilePictureItem> tile(&item);
  item.button->onClick.Add([tile] {
    if (tile) tile->OnSelect().Forget();
  });
}

// A function-local static, built on the first call and kept until the program ends.
// BuildProfilePanel stores its address, so it must not become a temporary.
const engine::ObjectTemplate& AvatarTileTemplate() {
  static const engine::ObjectTemplate tile{"ProfilePictureItem", BuildTile};
  return tile;
}

// A caption and its value, side by side.
engine::Text& StatRow(GameObject& parent, const char* name, const std::string& key, float y) {
  // The row hangs from the parent's top edge, so y is negative and grows downward. The returned
  // value label starts at "0"; the caller keeps it in order to fill it in later.
  GameObject& row = UiElement(parent, name, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                             .position = {0, y}, .size = {0, 50}});
  Plate(row, Colors::kPlate);
  // Caption and value split the row at 62%. In a 480-wide row the caption gets 297.6 - 24 = 273.6
  // units and the value 182.4 - 16 = 166.4.
  GameObject& caption = UiElement(row, "Caption", {.anchorMin = {0, 0}, .anchorMax = {0.62f, 1}, .size = {-24, 0}});
  LocalizedLabel(caption, key, 20, Colors::kMuted);
  GameObject& value = UiElement(row, "Value", {.anchorMin = {0.62f, 0}, .anchorMax = {1, 1}, .size = {-16, 0}});
  return AddLabel(value, "0", 24, Colors::kText);
}

}  // namespace

void BuildProfilePanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "ProfilePanel", "menu_profile_title", {1120, 640},
                           OnMenu(&menus::MenuManager::ClosePlayerProfilePanel));
  AddBalanceChip(modal);  // avatars cost coins
  auto& panel = modal.panel->AddComponent<menus::PlayerProfilePanel>();
  panel.profilePictureSelected = SpriteAt("sprites/ui/tab_selected.png");
  panel.profilePictureUnselect = SpriteAt("sprites/ui/tab.png");
  panel.profileItemPrefab = &AvatarTileTemplate();

  // Left: the avatar, the level, the nickname and the statistics.
  GameObject& left = UiElement(*modal.card, "Player", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f},
                                                       .position = {36, -36}, .size = {480, -120}});
  GameObject& avatar = UiElement(left, "Avatar", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                  .position = {0, 0}, .size = {150, 150}});
  AddImage(avatar, "sprites/ui/button_round.png", Colors::kGold).SetRaycastTarget(false);
  GameObject& picture = UiElement(avatar, "Picture", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-16, -16}});
  panel.profilePanelProfilePicture = &AddImage(picture, "");
  panel.profilePanelProfilePicture->SetRaycastTarget(false);

  GameObject& level = UiElement(left, "Level", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                .position = {166, -4}, .size = {300, 40}});
  LocalizedLabel(level, "menu_level", 22, Colors::kMuted, TextAnchor::MiddleLeft);
  GameObject& levelValue = UiElement(left, "LevelValue", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                          .position = {166, -40}, .size = {120, 52}});
  panel.profilePanelLevel = &AddLabel(levelValue, "1", 40, Colors::kGold, TextAnchor::MiddleLeft);

  GameObject& nameCaption = UiElement(left, "NameCaption", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                            .position = {8, -156}, .size = {300, 30}});
  LocalizedLabel(nameCaption, "menu_nickname", 18, Colors::kMuted, TextAnchor::MiddleLeft);
  GameObject& field = UiElement(left, "NameField", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1},
                                                    .position = {0, -188}, .size = {0, 60}});
  AddImage(field, "sprites/ui/panel.png", engine::Color::FromHex(0x0a1020), true);
  GameObject& typed = UiElement(field, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-28, 0}});
  engine::Text& typedText = AddLabel(typed, "", 28, Colors::kText);
  auto& input = field.AddComponent<engine::InputField>();
  input.SetTextComponent(&typedText);
  input.SetCharacterLimit(20);
  input.caretColor = Colors::kGold;
  panel.playerNameInputfieldUI = &input;
  engine::Ref<menus::PlayerProfilePanel> owner(&panel);
  input.onEndEdit.Add([owner](const std::string& value) {
    if (owner) owner->OnFinishedEditingUsernameUI(value).Forget();
  });

  panel.gamesPlayedText = &StatRow(left, "GamesPlayed", "menu_games_played", -266);
  panel.totalPlayTimeText = &StatRow(left, "PlayTime", "menu_time", -324);
  panel.totalKillsText = &StatRow(left, "Kills", "menu_kills", -382);
  panel.collectedFoodText = &StatRow(left, "Food", "menu_food", -440);

  // Right: the avatars.
  GameObject& right = UiElement(*modal.card, "Avatars", {.anchorMin = {1, 0}, .anchorMax = {1, 1}, .pivot = {1, 0.5f},
                                                         .position = {-36, -36}, .size = {500, -120}});
  Plate(right, Colors::kPlate);
  GameObject& view = UiElement(right, "Viewport", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-24, -24}});
  AddImage(view, "", engine::Color::Clear());
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  GameObject& content = UiElement(view, "ProfileContent", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                           .size = {0, 0}});
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {104, 104};
  grid.spacing = {12, 12};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = TextAnchor::UpperCenter;
  grid.padding = {4, 4, 8, 8};
  grid.fitHeight = true;
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  scroll.SetViewport(view.GetComponent<engine::RectTransform>());
  panel.profileContent = &content;

  manager.profilePanel = &panel;
}

}  // namespace content::menu
