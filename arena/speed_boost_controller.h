#pragma once
// The on-screen boost button: held down with the primary pointer, the player boosts.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace arena {

class SpeedBoostController : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
};

}  // namespace arena
