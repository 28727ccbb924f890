#include "engine/render/geometry_batch.h"

#include "engine/render/software_blit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void GeometryBatch::Begin(SDL_Renderer* renderer, int targetHeight, SDL_Surface* target) {
  renderer_ = renderer;
  target_ = nullptr;
  blitPicture_ = nullptr;
  sdlPending_ = true;  // the clear
  height_ = static_cast<float>(targetHeight);
  width_ = height_;  // until the renderer tells
  ++frame_;
  texture_ = nullptr;
  opaqueRun_ = true;
  vertices_.clear();
  indices_.clear();
  clip_.reset();
  drawCalls_ = 0;
  quads_ = 0;
  software_ = false;
  if (renderer_) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) width_ = static_cast<float>(w);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Only a target as the software renderer sees it: its whole size, 32 bits with
    // the colours where ARGB has them (a window's framebuffer may ignore the alpha).
    const bool argb = target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                 target->format->format == SDL_PIXELFORMAT_RGB888);
    if (software_ && argb && !SDL_MUSTLOCK(target) && target->w == static_cast<int>(width_) && target->h == targetHeight)
      target_ = target;
  }
}

bool GeometryBatch::Switch(Texture* texture, SDL_Texture* uploaded) {
  if (texture && !uploaded) return false;  // could not be made: skip the quad
  if (uploaded != texture_) {
    Flush();
    texture_ = uploaded;
    opaqueRun_ = true;
  }
  if (texture && !texture->opaque()) opaqueRun_ = false;
  return true;
}

void GeometryBatch::Push(float x, float sdlY, const Vector2& uv, SDL_Color color) {
  vertices_.push_back({{x, sdlY}, color, {uv.x, uv.y}});
}

bool GeometryBatch::AddSnappedQuad(Texture* texture, const Vector2 (&c)[4], const Vector2 (&uv)[4], SDL_Color color) {
  // Only upright, unmirrored quads: corners BL, BR, TR, TL, texture v growing downwards.
  if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x) return false;
  if (!(c[1].x > c[0].x) || !(c[3].y > c[0].y) || !(uv[1].x > uv[0].x) || !(uv[0].y > uv[3].y)) return false;
  // A quad reaching far past the target (a sprite zoomed in) is first cut to it,
  // with its texture coordinates in proportion, so that its pixels fit in ints.
  constexpr float kFar = 1 << 20;
  if (!(std::max(std::abs(c[0].x), std::abs(c[1].x)) < kFar) || !(std::max(std::abs(c[0].y), std::abs(c[3].y)) < kFar)) {
    const float left = std::max(c[0].x, -1.0f), right = std::min(c[1].x, width_ + 1.0f);
    const float low = std::max(c[0].y, -1.0f), high = std::min(c[3].y, height_ + 1.0f);
    if (!(right > left) || !(high > low)) return true;  // nothing of it on the target
    auto along = [](float from, float to, float a, float b, float at) { return a + (b - a) * ((at - from) / (to - from)); };
    const float u0 = along(c[0].x, c[1].x, uv[0].x, uv[1].x, left), u1 = along(c[0].x, c[1].x, uv[0].x, uv[1].x, right);
    const float v0 = along(c[0].y, c[3].y, uv[0].y, uv[3].y, low), v1 = along(c[0].y, c[3].y, uv[0].y, uv[3].y, high);
    const Vector2 cut[4] = {{left, low}, {right, low}, {right, high}, {left, high}};
    const Vector2 cutUv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    return AddSnappedQuad(texture, cut, cutUv, color);
  }
  // Whole screen pixels, rounded edge by edge so that neighbouring quads (the
  // slices of a panel, the tiles of a floor) meet without a seam.
  float x0 = std::round(c[0].x), x1 = std::round(c[1].x);
  float top = std::round(height_ - c[3].y), bottom = std::round(height_ - c[0].y);
  if (x1 <= x0 || bottom <= top) return true;  // nothing left to see
  // The part on the target: SDL would scale a rectangle that reaches beyond it
  // through a temporary surface of its own.
  float cx0 = std::max(x0, 0.0f), cx1 = std::min(x1, width_);
  float cTop = std::max(top, 0.0f), cBottom = std::min(bottom, height_);
  if (cx1 <= cx0 || cBottom <= cTop) return true;
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  Vector2 sourceLow(uv[0].x * tw, uv[3].y * th), sourceHigh(uv[1].x * tw, uv[0].y * th);  // top-left, bottom-right
  Vector2 scale = Vector2(x1 - x0, bottom - top) / (sourceHigh - sourceLow);
  int copyWidth = std::max(1, static_cast<int>(std::lround(tw * scale.x)));
  int copyHeight = std::max(1, static_cast<int>(std::lround(th * scale.y)));
  if (target_) {
    BlitSnapped(texture, {static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0), static_cast<int>(bottom - top)},
                sourceLow / Vector2(tw, th), sourceHigh / Vector2(tw, th), copyWidth, copyHeight, color);
    return true;
  }
  // A little inside each source pixel, so that SDL's truncation lands on the same
  // ones; the far edge of the texture stays exactly 1 (SDL refuses more).
  auto edge = [](int pixel, int size) {
    return pixel >= size ? 1.0f : (static_cast<float>(pixel) + 0.1f) / static_cast<float>(size);
  };
  float u0, u1, v0, v1;
  SDL_Texture* uploaded = nullptr;
  if (copyWidth == texture->width() && copyHeight == texture->height()) uploaded = texture->GetFor(renderer_, 0);
  else uploaded = texture->GetAtSteadySize(renderer_, copyWidth, copyHeight, frame_);
  if (uploaded) {
    // The texture at the drawn size: as many of its pixels as the screen shows, unscaled.
    Vector2 k(static_cast<float>(copyWidth) / tw, static_cast<float>(copyHeight) / th);
    auto span = [](float from, int length, int size) {
      int start = std::clamp(static_cast<int>(std::lround(from)), 0, size);
      return std::max(0, std::min(start, size - length));
    };
    int w = static_cast<int>(cx1 - cx0), h = static_cast<int>(cBottom - cTop);
    int sx0 = span(sourceLow.x * k.x + (cx0 - x0), w, copyWidth), sy0 = span(sourceLow.y * k.y + (cTop - top), h, copyHeight);
    // A copy a pixel short of the quad (rounding of the two sizes) is stretched by
    // that pixel rather than the quad shortened, which would open a seam.
    int sx1 = std::min(copyWidth, sx0 + w), sy1 = std::min(copyHeight, sy0 + h);
    u0 = edge(sx0, copyWidth), u1 = edge(sx1, copyWidth), v0 = edge(sy0, copyHeight), v1 = edge(sy1, copyHeight);
  } else {
    // A size that keeps changing: the level whose pixels best cover it, which SDL
    // scales the rest of the way (to the nearest pixel).
    int level = std::min(texture->LevelFor(sourceHigh.x - sourceLow.x, x1 - x0),
                         texture->LevelFor(sourceHigh.y - sourceLow.y, bottom - top));
    uploaded = texture->GetFor(renderer_, level);
    int lw = 0, lh = 0;
    if (!uploaded || SDL_QueryTexture(uploaded, nullptr, nullptr, &lw, &lh) != 0 || lw <= 0 || lh <= 0) return false;
    // Whole source pixels of the level for the visible part.
    auto source = [](float low, float high, float from, float to, float clipFrom, float clipTo, int size) {
      float span = high - low;
      float a = low + span * (clipFrom - from) / (to - from), b = low + span * (clipTo - from) / (to - from);
      int p0 = std::clamp(static_cast<int>(std::lround(a * static_cast<float>(size))), 0, size - 1);
      int p1 = std::clamp(static_cast<int>(std::lround(b * static_cast<float>(size))), p0 + 1, size);
      return std::pair{p0, p1};
    };
    auto [sx0, sx1] = source(uv[0].x, uv[1].x, x0, x1, cx0, cx1, lw);
    auto [sy0, sy1] = source(uv[3].y, uv[0].y, top, bottom, cTop, cBottom, lh);
    // Levels are scaled by SDL, which remaps a picture (and allocates) each time it
    // is copied unscaled after a scaled copy or the other way round: a passing size
    // that happens to match a level's is scaled by a pixel too, which no one sees
    // on a size that keeps changing.
    if (sx1 - sx0 == static_cast<int>(cx1 - cx0) && sy1 - sy0 == static_cast<int>(cBottom - cTop)) {
      if (sx1 - sx0 >= sy1 - sy0 && sx1 - sx0 > 1) --sx1;
      else if (sy1 - sy0 > 1) --sy1;
    }
    u0 = edge(sx0, lw), u1 = edge(sx1, lw), v0 = edge(sy0, lh), v1 = edge(sy1, lh);
  }
  // SDL modulates a copy with a colour several times slower than it copies plain
  // pixels: a colour that holds is drawn from a copy with the colour in its pixels.
  bool tinted = false;
  if ((color.r & color.g & color.b & color.a) != 255) {
    if (SDL_Texture* copy = texture->GetTinted(renderer_, uploaded, color, frame_)) uploaded = copy, tinted = true;
  }
  if (!Switch(texture, uploaded)) return true;
  if (color.a != 255) opaqueRun_ = false;
  if (tinted) color = {255, 255, 255, 255};
  int base = static_cast<int>(vertices_.size());
  Push(cx0, cTop, {u0, v0}, color);
  Push(cx1, cTop, {u1, v0}, color);
  Push(cx1, cBottom, {u1, v1}, color);
  Push(cx0, cBottom, {u0, v1}, color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads_;
  return true;
}

void GeometryBatch::BlitSnapped(Texture* texture, const SDL_Rect& to, Vector2 uvLow, Vector2 uvHigh, int copyWidth,
                                int copyHeight, SDL_Color color) {
  // The texture at the drawn size (unscaled copies are the quickest), else the
  // level whose pixels best cover it, stepped to the nearest pixel.
  SDL_Surface* picture = copyWidth == texture->width() && copyHeight == texture->height()
                             ? texture->LevelSurface(0)
                             : texture->SurfaceAtSteadySize(copyWidth, copyHeight, frame_);
  if (!picture) {
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    picture = texture->LevelSurface(std::min(texture->LevelFor((uvHigh.x - uvLow.x) * tw, static_cast<float>(to.w)),
                                             texture->LevelFor((uvHigh.y - uvLow.y) * th, static_cast<float>(to.h))));
  }
  if (!picture) return;
  auto pixel = [](float at, int size) { return std::clamp(static_cast<int>(std::lround(at * static_cast<float>(size))), 0, size); };
  int sx0 = pixel(uvLow.x, picture->w), sx1 = pixel(uvHigh.x, picture->w);
  int sy0 = pixel(uvLow.y, picture->h), sy1 = pixel(uvHigh.y, picture->h);
  if (sx1 <= sx0) sx1 = std::min(picture->w, sx0 + 1), sx0 = sx1 - 1;
  if (sy1 <= sy0) sy1 = std::min(picture->h, sy0 + 1), sy0 = sy1 - 1;
  bool opaque = texture->opaque() && color.a == 255;
  if ((color.r & color.g & color.b & color.a) != 255) {
    if (SDL_Surface* tinted = texture->TintedSurface(picture, color, frame_)) picture = tinted, color = {255, 255, 255, 255};
  }
  // What SDL was handed before is drawn first.
  Flush();
  if (sdlPending_) SDL_RenderFlush(renderer_);
  sdlPending_ = false;
  if (picture != blitPicture_) ++drawCalls_;
  blitPicture_ = picture;
  SDL_Rect clip{0, 0, target_->w, target_->h};
  if (clip_) {
    SDL_Rect flipped{clip_->x, static_cast<int>(height_) - clip_->y - clip_->h, clip_->w, clip_->h};
    if (!SDL_IntersectRect(&clip, &flipped, &clip)) return;
  }
  SoftwareBlit(picture, {sx0, sy0, sx1 - sx0, sy1 - sy0}, target_, to, clip, color, !opaque);
  ++quads_;
}

void GeometryBatch::AddQuad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color) {
  if (!renderer_) return;
  if (software_ && texture && AddSnappedQuad(texture, corners, uv, color)) return;
  SDL_Texture* uploaded = nullptr;
  if (texture) {
    Vector2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    int level = std::min(texture->LevelFor(glm::length((uv[1] - uv[0]) * size), glm::length(corners[1] - corners[0])),
                         texture->LevelFor(glm::length((uv[3] - uv[0]) * size), glm::length(corners[3] - corners[0])));
    uploaded = texture->GetFor(renderer_, level);
  }
  if (!Switch(texture, uploaded)) return;
  if (color.a != 255) opaqueRun_ = false;
  int base = static_cast<int>(vertices_.size());
  // From the top-left corner on screen, with the diagonal from top-left to
  // bottom-right: SDL's software renderer recognises such a pair of triangles as
  // a rectangle and copies it, many times faster than filling two triangles.
  for (int i = 3; i >= 0; --i) Push(corners[i].x, height_ - corners[i].y, uv[i], color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads_;
}

void GeometryBatch::AddFan(Texture* texture, const Vector2* positions, const Vector2* uv, int count, SDL_Color color) {
  if (!renderer_ || count < 3) return;
  if (!Switch(texture, texture ? texture->GetFor(renderer_, 0) : nullptr)) return;
  if (color.a != 255) opaqueRun_ = false;
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) Push(positions[i].x, height_ - positions[i].y, uv[i], color);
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
    if (texture_) SDL_SetTextureBlendMode(texture_, opaqueRun_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    sdlPending_ = true;
    blitPicture_ = nullptr;
  }
  vertices_.clear();
  indices_.clear();
  opaqueRun_ = true;
}

}  // namespace engine
