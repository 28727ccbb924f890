#pragma once
// Pixels in memory (an ARGB8888 SDL surface) and, once drawn, their copy on the
// renderer. Textures are shared: sprites, materials and text labels hold them by
// shared_ptr, and the renderer copy is made on first use by whichever renderer is
// current (the window's, or an offscreen one for screenshots).

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  // Reads a PNG of at most 4096 pixels on each side (weighed before it is decoded);
  // null with `error` naming the file on failure.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
  // Takes ownership of `surface` (converted to ARGB8888 when it is not already).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
  // Straight-alpha pixels, 0xAARRGGBB, row by row from the top.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint32_t* argb, std::string name = {});

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // No pixel is even partly transparent: such a texture can be drawn without blending.
  bool opaque() const { return opaque_; }
  const std::string& name() const { return name_; }
  // A number unique to this texture, in creation order (a stable sorting key).
  uint64_t id() const { return id_; }
  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB of one pixel (x from the left, y from the top); 0 outside.
  uint32_t PixelAt(int x, int y) const;

  // The renderer's copy of mip level `level` (0: full size, each next one half as
  // wide and high), made on first use or when the renderer changed; null on failure.
  // Drawing a texture much smaller than its pixels from a smaller level reads far
  // less memory and shimmers less.
  SDL_Texture* GetFor(SDL_Renderer* renderer, int level = 0);
  // The level whose pixels best cover `drawnPixels` of a part `sourcePixels` wide
  // (the smallest one that is still at least as large).
  int LevelFor(float sourcePixels, float drawnPixels) const;
  // The whole texture resampled to exactly width × height and multiplied by
  // `tint`, for a renderer that copies unscaled, untinted rectangles several
  // times faster than it scales or tints them (SDL's software renderer). The
  // last few sizes and tints are kept.
  SDL_Texture* GetScaled(SDL_Renderer* renderer, int width, int height, SDL_Color tint);

 private:
  struct Level {
    SDL_Surface* surface = nullptr;  // level 0 is surface_
    SDL_Texture* uploaded = nullptr;
    uint64_t epoch = 0;
  };
  Texture(SDL_Surface* surface, std::string name);
  SDL_Surface* LevelSurface(int level);

  SDL_Surface* surface_;
  std::string name_;
  uint64_t id_;
  bool opaque_ = false;
  std::vector<Level> levels_;
  struct Scaled {
    int width = 0, height = 0;
    uint32_t tint = 0xffffffffu;
    SDL_Surface* surface = nullptr;
    SDL_Texture* uploaded = nullptr;
    uint64_t epoch = 0;
    uint64_t lastUse = 0;
  };
  std::vector<Scaled> scaled_;
};

namespace detail {
// Bumped whenever a renderer is attached or goes away, so that stale copies are
// never touched: a copy made under another epoch belongs to a renderer that freed it.
uint64_t RenderEpoch();
void BeginRenderEpoch();
// Copies whose texture died are destroyed here, while their renderer is known to live.
void DestroyReleasedUploads();
}  // namespace detail

}  // namespace engine
