/*
 * Keeps the table from property names to setters that animators look up when they bind a state.
 * The built-in entries are made on the first use of the table, whether that is a Register or a
 * Find, so they exist before anything can be added or looked up.
 */
#include "engine/anim/animated_property.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine::AnimationProperties {
namespace {

std::map<std::string, AnimatedProperty, std::less<>>& Registry() {
  static std::map<std::string, AnimatedProperty, std::less<>> registry = [] {
    std::map<std::string, AnimatedProperty, std::less<>> built;
    built["position"] = {3, false, [](GameObject& o, const Vector4& v) { o.transform().SetLocalPosition(Vector3(v)); }};
    built["rotation"] = {3, false,
                         [](GameObject& o, const Vector4& v) { o.transform().SetLocalEulerAngles(Vector3(v)); }};
    built["scale"] = {3, false, [](GameObject& o, const Vector4& v) { o.transform().SetLocalScale(Vector3(v)); }};
    built["active"] = {1, true, [](GameObject& o, const Vector4& v) { o.SetActive(v.x >= 0.5f); }};
    return built;
  }();
  return registry;
}

}  // namespace

bool Register(std::string name, AnimatedProperty property) {
  if (name.empty() || property.components < 1 || property.components > 4 || !property.apply) {
    Log::Error("An animated property needs a name, 1 to 4 components and a setter");
    return false;
  }
  // A known name, built-in or not, is overwritten in place. Pointers handed out by Find stay valid
  // and use the new setter from then on.
  Registry()[std::move(name)] = std::move(property);
  return true;
}

// Null for an unknown name. Entries are not removed and map nodes do not move, so a caller may
// keep the pointer while others register.
const AnimatedProperty* Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : &it->second;
}

}  // namespace engine::AnimationProperties
