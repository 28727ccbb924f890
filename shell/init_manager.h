#pragma once
// The boot manager of the "Init" scene. For now it holds the game mode of the next
// or current match, which the menu sets before it loads "Game" and the arena reads.

#include "data/game_enums.h"
#include "engine/core/component.h"

namespace shell {

class InitManager : public engine::Component {
 public:
  // Survives every scene load and is never reset; 0 (no mode) until one is chosen.
  static data::GameMode gameMode;
};

}  // namespace shell
