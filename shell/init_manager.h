#pragma once
// Stand-in for the app shell's boot manager until it lands: only the chosen game
// mode, which outlives every scene.

#include "data/game_mode.h"

namespace shell {

class InitManager {
 public:
  // The mode of the next or current match; 0 (no mode) until one is chosen.
  static data::GameMode gameMode;
};

}  // namespace shell
