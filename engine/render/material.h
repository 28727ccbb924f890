#pragma once
// A material: an optional main texture, a colour, and per texture property
// ("_MainTex", ...) an offset and a scale. The drawing uses "_MainTex": the texture
// repeats across the renderer `scale` times and is shifted by `offset` (both in
// texture widths and heights), which is how a floor scrolls and tiles.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

inline constexpr std::string_view kMainTextureProperty = "_MainTex";

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  // A property that was never set reads as offset (0, 0) and scale (1, 1).
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  struct TextureProperty {
    std::string name;
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};
  };
  TextureProperty& Property(std::string_view name);
  const TextureProperty* Find(std::string_view name) const;

  std::string name_;
  std::shared_ptr<Texture> mainTexture_;
  Color color_;
  std::vector<TextureProperty> properties_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
