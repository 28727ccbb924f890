#pragma once
// Draws a sprite at its object's transform, in the world seen by the main camera.
//
// Renderers are drawn by sorting order, then from far to near (larger z first),
// then grouped by texture (so that they batch), then in creation order. A renderer outside the camera's view is not submitted.
// With a material whose "_MainTex" has a scale or offset, or in tiled mode, the
// texture repeats across the renderer's area (a scrolling arena floor).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
  Simple,  // the sprite at its own size
  Tiled,   // the sprite repeated over `size` world units
};

class SpriteRenderer : public Component {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // The area in world units in tiled mode, and of a material texture drawn without a sprite.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  // The material as shared with other renderers (may be null).
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material: on first use a copy of the shared one (or a new
  // one) replaces it, so that changing it touches no other renderer.
  Material& material();

  // Whether the renderer was submitted in the last frame that was drawn.
  bool isVisible() const;
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldPass;

  SpritePtr sprite_;
  MaterialPtr material_;
  bool ownsMaterial_ = false;
  Color color_;
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1.0f};
  uint64_t serial_ = 0;
  uint64_t drawnFrame_ = 0;
  int registryIndex_ = -1;
};

}  // namespace engine
