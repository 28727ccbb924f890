/*
 * Builds sprites through one checked path: the whole-texture overload passes a full rectangle to
 * the other, which clips it and replaces an unusable scale.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Options& options) {
  if (!texture) return nullptr;
  PixelRect whole{0, 0, texture->width(), texture->height()};
  return Create(std::move(texture), whole, options);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, const Options& options) {
  if (!texture) return nullptr;
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  // The corner is clamped first, as the room left for the size depends on it: x 50 and width 30 on
  // a 64-pixel texture give width 14.
  rect.x = std::clamp(rect.x, 0, texture->width());
  rect.y = std::clamp(rect.y, 0, texture->height());
  rect.width = std::clamp(rect.width, 0, texture->width() - rect.x);
  rect.height = std::clamp(rect.height, 0, texture->height() - rect.y);
  sprite->rect_ = rect;
  sprite->options_ = options;
  // Written as a negation so that NaN takes the default too.
  if (!(sprite->options_.pixelsPerUnit > 0.0f)) sprite->options_.pixelsPerUnit = 100.0f;
  sprite->name_ = texture->name();
  sprite->texture_ = std::move(texture);
  return sprite;
}

Vector2 Sprite::size() const {
  return Vector2(static_cast<float>(rect_.width), static_cast<float>(rect_.height)) / options_.pixelsPerUnit;
}

}  // namespace engine
