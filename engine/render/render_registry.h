#pragma once
// Internal: the live cameras and sprite renderers, kept by their OnEnable/OnDisable
// so that a frame's drawing walks flat lists instead of the scene.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class SpriteRenderer;

namespace detail {

struct RenderRegistry {
  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> sprites;  // swap-removed; each renderer knows its index
  uint64_t nextSerial = 1;               // creation order, the last tie-breaker of sorting
};

RenderRegistry& Registry();

}  // namespace detail
}  // namespace engine
