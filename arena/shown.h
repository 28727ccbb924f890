#pragma once
// Showing and hiding a scene object that may already be gone.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace arena {

inline void SetShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace arena
