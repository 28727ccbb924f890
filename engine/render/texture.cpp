#include "engine/render/texture.h"

#include <SDL2/SDL_image.h>

#include <vector>

namespace engine {
namespace {

uint64_t g_epoch = 1;

struct Released {
  SDL_Texture* texture;
  uint64_t epoch;
};
// Never destroyed: textures held by other statics may die after it at exit.
std::vector<Released>& ReleasedUploads() {
  static auto* released = new std::vector<Released>();
  return *released;
}

bool ScanOpaque(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

}  // namespace

namespace detail {
uint64_t RenderEpoch() { return g_epoch; }
void BeginRenderEpoch() {
  ++g_epoch;
  ReleasedUploads().clear();  // their renderer is gone or no longer drawn to
}
void DestroyReleasedUploads() {
  auto& released = ReleasedUploads();
  for (const Released& r : released)
    if (r.epoch == g_epoch) SDL_DestroyTexture(r.texture);
  released.clear();
}
}  // namespace detail

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
  opaque_ = ScanOpaque(surface_);
}

Texture::~Texture() {
  ReleaseUpload();
  SDL_FreeSurface(surface_);
}

void Texture::ReleaseUpload() {
  // The renderer may already be gone (the window closes before the scene is torn
  // down), so the copy is destroyed later, only if its renderer is still current.
  if (uploaded_ && uploadedEpoch_ == g_epoch) ReleasedUploads().push_back({uploaded_, uploadedEpoch_});
  uploaded_ = nullptr;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return nullptr;
  }
  return FromSurface(loaded, path);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint32_t* argb, std::string name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y)
    SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, argb + static_cast<size_t>(y) * width,
               static_cast<size_t>(width) * 4);
  return FromSurface(surface, std::move(name));
}

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch)[x];
}

SDL_Texture* Texture::GetFor(SDL_Renderer* renderer) {
  if (uploaded_ && uploadedEpoch_ == g_epoch) return uploaded_;
  uploaded_ = nullptr;
  if (!renderer) return nullptr;
  uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
  uploadedEpoch_ = g_epoch;
  if (uploaded_) SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
  return uploaded_;
}

}  // namespace engine
