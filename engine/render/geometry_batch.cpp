#include "engine/render/geometry_batch.h"

namespace engine {

void GeometryBatch::Begin(SDL_Renderer* renderer, int targetHeight) {
  renderer_ = renderer;
  height_ = static_cast<float>(targetHeight);
  texture_ = nullptr;
  opaqueRun_ = true;
  vertices_.clear();
  indices_.clear();
  clip_.reset();
  drawCalls_ = 0;
  quads_ = 0;
  if (renderer_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
}

void GeometryBatch::Switch(Texture* texture) {
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
}

void GeometryBatch::Push(const Vector2& position, const Vector2& uv, SDL_Color color) {
  vertices_.push_back({{position.x, height_ - position.y}, color, {uv.x, uv.y}});
}

void GeometryBatch::AddQuad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color) {
  Switch(texture);
  if (color.a != 255) opaqueRun_ = false;
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) Push(corners[i], uv[i], color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads_;
}

void GeometryBatch::AddFan(Texture* texture, const Vector2* positions, const Vector2* uv, int count, SDL_Color color) {
  if (count < 3) return;
  Switch(texture);
  if (color.a != 255) opaqueRun_ = false;
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) Push(positions[i], uv[i], color);
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void GeometryBatch::SetClip(const std::optional<SDL_Rect>& rect) {
  bool same = rect.has_value() == clip_.has_value() &&
              (!rect || (rect->x == clip_->x && rect->y == clip_->y && rect->w == clip_->w && rect->h == clip_->h));
  if (same) return;
  Flush();
  clip_ = rect;
  if (!renderer_) return;
  if (clip_) {
    SDL_Rect flipped{clip_->x, static_cast<int>(height_) - clip_->y - clip_->h, clip_->w, clip_->h};
    SDL_RenderSetClipRect(renderer_, &flipped);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void GeometryBatch::Flush() {
  if (indices_.empty()) return;
  if (renderer_) {
    SDL_Texture* sdlTexture = texture_ ? texture_->GetFor(renderer_) : nullptr;
    if (!texture_ || sdlTexture) {
      if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture,
                                opaqueRun_ && texture_->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
      ++drawCalls_;
    }
  }
  vertices_.clear();
  indices_.clear();
  opaqueRun_ = true;
}

}  // namespace engine
