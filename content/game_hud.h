#pragma once
// The match's screen: score or enemies left, the clock, the joystick, the boost
// button, the game-over panel and the loading overlay.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text/text.h"

namespace arena {
class IngameJoystick;
}

namespace content {

struct GameHud {
  engine::ObjectRef canvas;
  engine::ObjectRef scoreGroup;
  engine::ObjectRef eliminationGroup;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::Text> timer;
  engine::Ref<engine::Text> enemies;
  engine::ObjectRef joystick;
  engine::Ref<arena::IngameJoystick> ingameJoystick;
  engine::ObjectRef gameoverPanel;
  engine::Ref<engine::Button> restart;
  engine::Ref<engine::Button> menu;
  engine::ObjectRef loadingPanel;
  engine::ObjectRef boosterBar;
};

GameHud BuildGameHud();

}  // namespace content
