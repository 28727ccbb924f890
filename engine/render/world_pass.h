#pragma once
// The world part of a frame: the sprite renderers that the camera sees, cut into
// quads (a tiled or scrolling texture becomes one quad per visible repetition),
// sorted, and handed to the batch in screen pixels.

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/math/math.h"

namespace engine {

class Camera;
class GeometryBatch;
class Texture;

class WorldPass {
 public:
  void Collect(const Camera& camera);
  void Emit(GeometryBatch& batch, const Camera& camera) const;

  // Renderers and quads submitted by the last Collect.
  int submittedRenderers() const { return submittedRenderers_; }
  int submittedQuads() const { return static_cast<int>(order_.size()); }
  // Counts the Collects (SpriteRenderer::isVisible compares with it).
  static uint64_t lastDrawnFrame();

 private:
  struct Quad {
    int sortingOrder;
    float z;
    uint64_t serial;
    uint32_t sequence;
    Texture* texture;
    Vector2 corners[4];  // world units, counter-clockwise from the bottom-left
    Vector2 uv[4];
    SDL_Color color;
  };
  std::vector<Quad> quads_;
  std::vector<uint32_t> order_;
  int submittedRenderers_ = 0;
};

}  // namespace engine
