#pragma once
// A spawn location's occupancy probe: every 0.5 s it measures whether any snake
// lies within 8.5 units, so that a spawn draw only reads a flag.

#include "engine/core/component.h"

namespace arena {

class CollisionChecker : public engine::Component {
 public:
  bool isFree = true;
  static constexpr float searchRadius = 8.5f;
  unsigned snakeMask = 0;

  void RunCollisionCheck();

 protected:
  void Start() override;
};

}  // namespace arena
