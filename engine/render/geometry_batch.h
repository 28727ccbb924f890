#pragma once
// Collects textured triangles and hands each run of one texture to the renderer in
// a single SDL_RenderGeometry call. Positions come in screen pixels from the
// bottom-left (the game's convention) and are flipped for SDL here.
//
// A quad drawn much smaller than its texture uses a smaller mip level of it. On
// SDL's software renderer, an upright quad is also snapped to whole pixels and cut
// to the target, which that renderer copies as a rectangle (with the colour
// applied as it copies) many times faster than it fills two triangles: from a
// copy of its texture at the drawn size once that size has held for a while
// (unscaled copies are the quickest), else from the nearest mip level, which SDL
// scales to the nearest pixel; and with a colour that has held for a while, from a
// copy with the colour in its pixels. So a size that keeps changing (a pulse, a
// zoom) or a new colour is never resampled. When the surface the software renderer
// draws to is known, such quads are copied straight into it by our own blitter,
// which skips transparent pixels and stores opaque ones.
//
// The buffers keep their capacity from frame to frame, so a steady frame allocates
// nothing.

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

class GeometryBatch {
 public:
  // `target`, when known, is the surface a software renderer draws to: upright
  // quads are then copied straight into it (see SoftwareBlit), in their turn
  // with what goes through SDL.
  void Begin(SDL_Renderer* renderer, int targetHeight, SDL_Surface* target = nullptr);
  // Corners and texture coordinates counter-clockwise from the bottom-left corner.
  // A null texture draws a plain colour.
  void AddQuad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color);
  // A fan around vertex 0 of `count` vertices (radial fills).
  void AddFan(Texture* texture, const Vector2* positions, const Vector2* uv, int count, SDL_Color color);
  // Later geometry is clipped to `rect` (screen pixels from the bottom-left); none: unclipped.
  void SetClip(const std::optional<SDL_Rect>& rect);
  void Flush();

  int drawCalls() const { return drawCalls_; }
  int quads() const { return quads_; }

 private:
  // Starts a new run when the texture changes; false when nothing can be drawn.
  bool Switch(Texture* texture, SDL_Texture* uploaded);
  bool AddSnappedQuad(Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color);
  void Push(float x, float sdlY, const Vector2& uv, SDL_Color color);
  // `to`: whole target pixels from the top-left; uv from the texture's top-left.
  void BlitSnapped(Texture* texture, const SDL_Rect& to, Vector2 uvLow, Vector2 uvHigh, int copyWidth, int copyHeight,
                   SDL_Color color);

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;
  bool sdlPending_ = false;              // SDL may hold drawing it has not done yet
  const SDL_Surface* blitPicture_ = nullptr;  // the last copied straight, for counting runs
  float width_ = 0.0f, height_ = 0.0f;
  uint64_t frame_ = 0;  // counts the Begins
  SDL_Texture* texture_ = nullptr;
  bool opaqueRun_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::optional<SDL_Rect> clip_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace engine
