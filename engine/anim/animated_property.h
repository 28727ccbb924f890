#pragma once
// The properties an animation can drive, addressed by name in the clips. Built in:
// "position" (local, 3 values), "rotation" (local Euler angles in degrees, 3),
// "scale" (local, 3) and "active" (1 value, held: 0.5 or more shows the object).
// Other modules add theirs (anchored positions, alpha) with Register.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

class GameObject;

struct AnimatedProperty {
  int components = 1;    // values per key, 1 to 4
  bool stepped = false;  // holds each key's value until the next key instead of blending
  std::function<void(GameObject&, const Vector4&)> apply;
};

namespace AnimationProperties {

// Adds or replaces a property; a property needs 1 to 4 components and a setter.
bool Register(std::string name, AnimatedProperty property);
const AnimatedProperty* Find(std::string_view name);

}  // namespace AnimationProperties
}  // namespace engine
