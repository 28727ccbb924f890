/*
 * Keeps enabled renderers in a flat registry that each can leave in constant time, by remembering
 * its own index there; a shared material is copied the first time a renderer asks for its own.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/log.h"
#include "engine/render/render_registry.h"
#include "engine/render/world_pass.h"

namespace engine {

namespace detail {
RenderRegistry& Registry() {
  static RenderRegistry registry;
  return registry;
}
}  // namespace detail

void SpriteRenderer::OnEnable() {
  auto& registry = detail::Registry();
  // Given at the first enable and kept through later ones, so sorting ties do not flip.
  if (serial_ == 0) serial_ = registry.nextSerial++;
  registryIndex_ = static_cast<int>(registry.sprites.size());
  registry.sprites.push_back(this);
}

void SpriteRenderer::OnDisable() {
  auto& sprites = detail::Registry().sprites;
  if (registryIndex_ < 0 || registryIndex_ >= static_cast<int>(sprites.size()) || sprites[registryIndex_] != this)
    return;
  // The last renderer fills the gap and learns its new index. When this one is last it moves onto
  // itself, so its index is set to -1 only afterwards.
  sprites[registryIndex_] = sprites.back();
  sprites[registryIndex_]->registryIndex_ = registryIndex_;
  sprites.pop_back();
  registryIndex_ = -1;
}

void SpriteRenderer::SetSize(Vector2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f) {
    Log::Error("A sprite renderer's size must be finite and not negative");
    return;
  }
  size_ = size;
}

void SpriteRenderer::SetSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& SpriteRenderer::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? material_->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

// 0 means never drawn, which must not match a drawn-frame number still at 0.
bool SpriteRenderer::isVisible() const { return drawnFrame_ != 0 && drawnFrame_ == WorldPass::lastDrawnFrame(); }

}  // namespace engine
