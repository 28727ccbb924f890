#pragma once
// Sizes the night's dark mask to the player's light: the clear circle around the
// head is built for the light's normal size and grows and shrinks with it, so the
// unzoom's doubled light shows twice as far. Without a player it keeps its size.

#include "engine/core/component.h"

namespace arena {

class NightClearing : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace arena
