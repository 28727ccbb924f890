#pragma once
// Physics layers: 32 slots, some of them named. Every collider lies on the layer of
// its scene object; queries take a mask with one bit per layer.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

namespace Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kSnake = 8;
inline constexpr int kFood = 9;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

// The index of a named layer, or -1 for a name no layer has.
int NameToLayer(std::string_view name);
// The name of a layer, or an empty text for an unnamed or invalid index.
std::string_view LayerToName(int layer);
// The mask of the named layers; unknown names add nothing.
uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
inline constexpr bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

}  // namespace Layers

}  // namespace engine
