#pragma once
// A small "Menu" scene around a MenuManager: every panel a plain object with a
// canvas group, the header's labels, the showcase snake, the card and tile
// templates of the real menu's shape. `Boot` loads it (a "Game" and a "Skins"
// scene exist and are empty), so the controller's hooks run as in the game.

#include <functional>

#include "engine/core/objects.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/player_profile_panel.h"
#include "tests/menus/menu_fixture.h"

namespace test {

class MenuSceneTest : public MenuTest {
 protected:
  MenuSceneTest();

  // Loads the scene and runs its first frame; `tweak` runs at the end of the build.
  void Boot(std::function<void(menus::MenuManager&)> tweak = {});
  // Loads it again, as a language switch does, and runs the first frame.
  void Reload();

  menus::MenuManager& menu() const { return *menus::MenuManager::Instance; }
  const std::string& activeScene();
  // Button taps and frames until every 0.3 s panel animation has ended.
  void Settle() { RunFor(0.4); }

  // The templates of the real menu's shape.
 public:
  static const engine::ObjectTemplate& CardTemplate();
  static const engine::ObjectTemplate& TileTemplate();
  static const engine::ObjectTemplate& PartTemplate();

 private:
  std::function<void(menus::MenuManager&)> tweak_;
};

}  // namespace test
