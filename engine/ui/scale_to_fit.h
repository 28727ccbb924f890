#pragma once
// Scales its element down, evenly, until it fits its parent's rectangle with a
// margin on every side; never up. A card laid out for a wide screen keeps its whole
// layout on a narrower one. The layout pass applies it after placing the element.

#include "engine/core/component.h"

namespace engine {

class ScaleToFit final : public Component {
 public:
  float margin = 0.0f;  // in the parent's units

  void Apply();
};

}  // namespace engine
