/*
 * Translates between layer names and indices by searching one small constant table, and builds
 * query masks from names.
 */
#include "engine/physics/layers.h"

#include <array>

namespace engine::Layers {
namespace {

struct NamedLayer {
  int index;
  std::string_view name;
};

constexpr std::array<NamedLayer, 3> kNamed{{{kDefault, "Default"}, {kSnake, "Snake"}, {kFood, "Food"}}};

}  // namespace

int NameToLayer(std::string_view name) {
  for (const NamedLayer& layer : kNamed)
    if (layer.name == name) return layer.index;
  return -1;
}

std::string_view LayerToName(int layer) {
  for (const NamedLayer& named : kNamed)
    if (named.index == layer) return named.name;
  return {};
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name becomes -1, for which MaskOf gives 0. "Snake" and "Food" together give 1 << 8
  // | 1 << 9 = 0x300.
  for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
  return mask;
}

}  // namespace engine::Layers
