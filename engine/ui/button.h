#pragma once
// A button: a click (a press and a release of the primary pointer on it) raises
// `onClick`, whose handlers the scene builder binds. Nothing happens while it is
// not interactable.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
