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
  // The whole texture resampled to exactly width × height, for a renderer that
  // copies unscaled rectangles many times faster than it scales them (SDL's
  // software renderer); `frame` counts the frames drawn. A copy is made only for a
  // size asked for in kSteadyFrames frames in a row, so a size that keeps changing
  // (a pulse, a zoom) is never resampled: until then, null. The last few sizes are kept.
  SDL_Texture* GetAtSteadySize(SDL_Renderer* renderer, int width, int height, uint64_t frame);
  // `plain` (this texture's copy of a level or a steady size on `renderer`) with
  // `color` multiplied into its pixels as SDL's colour and alpha modulation do, for
  // SDL's software renderer, which copies unmodulated pixels several times faster.
  // As with sizes, a copy is made only for a colour asked for in kSteadyFrames frames
  // in a row, so a fade never makes one: until then, and for a `plain` not of this
  // texture, null. The last few colours are kept.
  SDL_Texture* GetTinted(SDL_Renderer* renderer, SDL_Texture* plain, SDL_Color color, uint64_t frame);

  // The same pictures as pixels in memory, for drawing straight into a software
  // target: a mip level (made on first use), a steady size and a steady colour of
  // one of these (`plain`), under the same rules and sharing the same copies.
  SDL_Surface* LevelSurface(int level);
  SDL_Surface* SurfaceAtSteadySize(int width, int height, uint64_t frame);
  SDL_Surface* TintedSurface(const SDL_Surface* plain, SDL_Color color, uint64_t frame);
  static constexpr uint64_t kSteadyFrames = 30;
 private:
  struct Level {
    SDL_Surface* surface = nullptr;  // level 0 is surface_
    SDL_Texture* uploaded = nullptr;
    uint64_t epoch = 0;
  };
  Texture(SDL_Surface* surface, std::string name);

  SDL_Surface* surface_;
  std::string name_;
  uint64_t id_;
  bool opaque_ = false;
  std::vector<Level> levels_;
  // A copy made once it has been asked for in kSteadyFrames frames in a row.
  struct Copy {
    uint64_t firstFrame = 0, lastFrame = 0;  // the current run of frames asking for it
    SDL_Surface* surface = nullptr;
    SDL_Texture* uploaded = nullptr;
    uint64_t epoch = 0;
  };
  struct Sized : Copy {
    int width = 0, height = 0;
  };
  std::vector<Sized> sizes_;
  Sized* SteadySize(int width, int height, uint64_t frame);
  struct Tinted : Copy {
    const SDL_Surface* source = nullptr;  // a level's or a size's surface
    uint32_t rgba = 0;
  };
  std::vector<Tinted> tints_;
  Tinted* SteadyTint(const SDL_Surface* source, SDL_Color color, uint64_t frame);
  void DropTintsOf(const SDL_Surface* source);
};

namespace detail {
// Bumped whenever a renderer is attached or goes away, so that stale copies are
// never touched: a copy made under another epoch belongs to a renderer that freed it.
uint64_t RenderEpoch();
void BeginRenderEpoch();
// Copies whose texture died are destroyed here, while their renderer is known to live.
void DestroyReleasedUploads();
// How many texture copies have been resampled so far (smaller levels, steady sizes).
uint64_t ResampleCount();
}  // namespace detail

}  // namespace engine
