/*
 * Keeps the texture offsets and scales of a material in a short list searched by name. Setters
 * check their values first and then add a missing property through Property; getters use Find,
 * which adds nothing, and fall back to defaults.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace engine {

// The reference points into properties_, so it holds only until another property is added.
Material::TextureProperty& Material::Property(std::string_view name) {
  for (TextureProperty& p : properties_)
    if (p.name == name) return p;
  // Only the name is given, so offset and scale start at their defaults, and setting one leaves
  // the other neutral.
  properties_.push_back({std::string(name)});
  return properties_.back();
}

const Material::TextureProperty* Material::Find(std::string_view name) const {
  for (const TextureProperty& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureProperty* p = Find(property);
  return p ? p->offset : Vector2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log::Error("A texture offset must be finite; material '" + name_ + "' keeps its offset");
    return;
  }
  Property(property).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureProperty* p = Find(property);
  return p ? p->scale : Vector2(1.0f);
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  // Unlike an offset, which may be negative or 0, a scale must be positive on both axes; a refused
  // value changes neither.
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || scale.x <= 0.0f || scale.y <= 0.0f) {
    Log::Error("A texture scale must be finite and above 0; material '" + name_ + "' keeps its scale");
    return;
  }
  Property(property).scale = scale;
}

}  // namespace engine
