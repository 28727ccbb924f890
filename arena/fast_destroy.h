#pragma once
// Removes its object a fixed time after it appears: an effect's own end. A pooled
// effect goes back to its pool instead of being destroyed.

#include "engine/core/component.h"

namespace arena {

class FastDestroy : public engine::Component {
 public:
  float delay = 0.5f;  // scaled seconds

 protected:
  // Armed each time the object appears, so that a reused effect ends again.
  void OnEnable() override;
};

}  // namespace arena
