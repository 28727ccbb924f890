#pragma once
// Clips the drawing of everything below its object to the object's rectangle (an
// axis-aligned screen rectangle), and lets the pointer hit only what lies inside
// it: the viewport of a scroll view.

#include "engine/core/component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
