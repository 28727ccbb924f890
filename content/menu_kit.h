#pragma once
// The menu's look: its colours and the widgets its panels are built from (cards,
// buttons with a label or an icon, localized labels, modal panels).

#include <functional>
#include <string>

#include "content/content_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "menus/menu_manager.h"

namespace content::menu {

namespace Colors {
inline constexpr engine::Color kBackdrop = engine::Color::FromHex(0x0e1630);
inline constexpr engine::Color kCard = engine::Color::FromHex(0x1b2748, 0.97f);
inline constexpr engine::Color kCardLight = engine::Color::FromHex(0x26365f);
inline constexpr engine::Color kPlate = engine::Color::FromHex(0x0b1222, 0.7f);
inline constexpr engine::Color kDim = engine::Color::FromHex(0x050914, 0.72f);
inline constexpr engine::Color kText = engine::Color::FromHex(0xf4f7ff);
inline constexpr engine::Color kMuted = engine::Color::FromHex(0xa9b6d8);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xffc83d);
inline constexpr engine::Color kGreen = engine::Color::FromHex(0x35c76f);
inline constexpr engine::Color kBlue = engine::Color::FromHex(0x3d8bff);
inline constexpr engine::Color kPurple = engine::Color::FromHex(0x8e5cf7);
inline constexpr engine::Color kOrange = engine::Color::FromHex(0xff8a3d);
inline constexpr engine::Color kRed = engine::Color::FromHex(0xf0506e);
inline constexpr engine::Color kTeal = engine::Color::FromHex(0x23c4c4);
}  // namespace Colors

// Runs `handler` on the live menu controller.
std::function<void()> OnMenu(void (menus::MenuManager::*handler)());

// A rounded plate over the element.
engine::Image& Plate(engine::GameObject& object, const engine::Color& color);
// A label whose text is the string table's entry for `key`.
engine::Text& LocalizedLabel(engine::GameObject& object, const std::string& key, int size, const engine::Color& color,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A child label stretched over `parent` (insets in reference pixels).
engine::Text& LabelChild(engine::GameObject& parent, const std::string& text, int size, const engine::Color& color,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, engine::Vector2 inset = {0, 0});
engine::Text& LocalizedChild(engine::GameObject& parent, const std::string& key, int size, const engine::Color& color,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             engine::Vector2 inset = {0, 0});

// A rounded button in `tint` with a localized caption.
engine::Button& TextButton(engine::GameObject& parent, const std::string& name, const Placement& placement,
                           const std::string& key, const engine::Color& tint, int fontSize = 30);
// A round button with an icon.
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                            const Placement& placement, const engine::Color& tint, float iconShare = 0.58f);
// A square tile with an icon above a localized caption (the main page's shortcuts).
engine::Button& ShortcutButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                               const std::string& key, const engine::Color& tint);

// A modal panel: the screen dimmed, a card of `size` in the middle with a title, and
// a close button in its corner bound to `close`. The returned object is the panel
// (it fades as a whole); its "Card" child holds the content.
struct Modal {
  engine::GameObject* panel = nullptr;
  engine::GameObject* card = nullptr;
  engine::GameObject* title = nullptr;
  engine::Button* close = nullptr;
};
Modal ModalPanel(engine::GameObject& parent, const std::string& name, const std::string& titleKey,
                 engine::Vector2 size, std::function<void()> close);

}  // namespace content::menu
