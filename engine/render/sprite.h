#pragma once
// A sprite: a rectangle of a texture, with a pivot, a size in world units (its pixels
// divided by pixels-per-unit) and a border for nine-slice drawing of UI panels.

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // from the texture's top-left corner
};

class Sprite {
 public:
  struct Options {
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner of the rectangle
    float pixelsPerUnit = 100.0f;
    Vector4 border{0.0f};  // left, bottom, right, top, in pixels
    // A round sprite that looks the same however it is turned (a body segment, a
    // ball of food): it is drawn upright, lit from the same side whatever the
    // object's rotation, which is also the quick way for a software renderer.
    bool rotationInvariant = false;
  };

  // The whole texture; null when `texture` is null.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Options& options);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture) { return Create(std::move(texture), Options{}); }
  // A part of the texture; the rectangle is clipped to the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect, const Options& options);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  const Vector2& pivot() const { return options_.pivot; }
  float pixelsPerUnit() const { return options_.pixelsPerUnit; }
  const Vector4& border() const { return options_.border; }
  bool hasBorder() const { return options_.border != Vector4(0.0f); }
  bool rotationInvariant() const { return options_.rotationInvariant; }
  // Width and height in world units.
  Vector2 size() const;
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Options options_;
  std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
