#pragma once
// The pieces of the "Menu" scene, each built under the menu's canvas and wired into
// the menu controller.

#include "engine/core/game_object.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"

namespace content::menu {

// The header (avatar, name, level and experience, coins), the audio and language
// switches, the play button and the shortcuts.
void BuildMainPage(engine::GameObject& canvas, menus::MenuManager& manager);
// The showcase snake in the world, with its two places.
void BuildShowcaseSnake(menus::MenuManager& manager);
// A showcase snake alone, its head at `at`; the skin shop's place for it.
menus::DemoSnake& BuildDemoSnake(engine::Vector3 at);
inline const engine::Vector3 kBesideSkinShop{5.6f, -3.3f, 0.0f};
void BuildModeSelection(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildProfilePanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildHelpPanel(engine::GameObject& canvas, menus::MenuManager& manager);
void BuildAboutPanel(engine::GameObject& canvas, menus::MenuManager& manager);
// The close-app question, the loading overlay and the flying coins.
void BuildOverlays(engine::GameObject& canvas, menus::MenuManager& manager);
// The full-screen waiting overlay, hidden; it takes every tap while it shows.
engine::GameObject& BuildLoadingOverlay(engine::GameObject& canvas);
// One flying coin of the wallet's effect.
const engine::ObjectTemplate& FlyingCoinTemplate();

}  // namespace content::menu
