#pragma once
// Pixels in memory (an ARGB8888 SDL surface) and, once drawn, their copy on the
// renderer. Textures are shared: sprites, materials and text labels hold them by
// shared_ptr, and the renderer copy is made on first use by whichever renderer is
// current (the window's, or an offscreen one for screenshots).

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Texture {
 public:
  // Reads a PNG (or any format SDL_image knows); null with `error` set on failure.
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
  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB of one pixel (x from the left, y from the top); 0 outside.
  uint32_t PixelAt(int x, int y) const;

  // The renderer's copy, made or remade when the renderer changed; null on failure.
  SDL_Texture* GetFor(SDL_Renderer* renderer);

 private:
  Texture(SDL_Surface* surface, std::string name);
  void ReleaseUpload();

  SDL_Surface* surface_;
  std::string name_;
  bool opaque_ = false;
  SDL_Texture* uploaded_ = nullptr;
  uint64_t uploadedEpoch_ = 0;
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
