#include "engine/render/texture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/store/checked_file.h"

namespace engine {
namespace {

// Decoding allocates width × height × 4 bytes before any pixel is checked, so the
// size a file states is weighed first. Sprites are a few hundred pixels wide.
constexpr uint32_t kMaxImageSide = 4096;

uint32_t BigEndian32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Empty when `bytes` start as a PNG whose stated size is within the cap.
std::string CheckPngHeader(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The signature, then the IHDR chunk: its length, its type, width and height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
    return "not a PNG image";
  const uint32_t width = BigEndian32(bytes, 16);
  const uint32_t height = BigEndian32(bytes, 20);
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
    return "the image states a size of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels; at most " + std::to_string(kMaxImageSide) + " on each side is read";
  return {};
}

// Counts the changes of renderer. Destroying an SDL renderer frees its textures too, so a pointer
// from an earlier epoch is dropped and not passed to SDL again.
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

constexpr int kMaxLevels = 8;

// Half the size, each pixel the average of four weighted by their alpha, so that
// transparent pixels do not darken the edges.
SDL_Surface* HalfSize(SDL_Surface* source) {
  // Odd sizes round up, 5 to 3, and the last column or row is then read twice through the clamp in
  // `at`.
  int w = std::max(1, (source->w + 1) / 2), h = std::max(1, (source->h + 1) / 2);
  SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!half) return nullptr;
  auto at = [source](int x, int y) {
    x = std::min(x, source->w - 1), y = std::min(y, source->h - 1);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + y * source->pitch)[x];
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(half->pixels) + y * half->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (uint32_t p : {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)}) {
        uint32_t alpha = p >> 24;
        a += alpha;
        r += ((p >> 16) & 0xff) * alpha;
        g += ((p >> 8) & 0xff) * alpha;
        b += (p & 0xff) * alpha;
      }
      // One opaque red pixel and three clear ones give a = 255 and r = 65025: red stays 255 and
      // alpha becomes 257 / 4 = 64. The colour division needs a above 0.
      row[x] = a == 0 ? 0u : ((a + 2) / 4) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a);
    }
  }
  return half;
}

// Bilinear resampling with premultiplied alpha (no dark fringes at the edges).
SDL_Surface* Resample(SDL_Surface* source, int width, int height) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  auto texel = [source](int x, int y) {
    x = std::clamp(x, 0, source->w - 1), y = std::clamp(y, 0, source->h - 1);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + y * source->pitch)[x];
  };
  float kx = static_cast<float>(source->w) / static_cast<float>(width);
  float ky = static_cast<float>(source->h) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    float fy = (static_cast<float>(y) + 0.5f) * ky - 0.5f;
    int y0 = static_cast<int>(std::floor(fy));
    float ty = fy - static_cast<float>(y0);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * kx - 0.5f;
      int x0 = static_cast<int>(std::floor(fx));
      float tx = fx - static_cast<float>(x0);
      float a = 0, r = 0, g = 0, b = 0;
      const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      const uint32_t taps[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
      for (int k = 0; k < 4; ++k) {
        float alpha = static_cast<float>(taps[k] >> 24) * weights[k];
        a += alpha;
        r += static_cast<float>((taps[k] >> 16) & 0xff) * alpha;
        g += static_cast<float>((taps[k] >> 8) & 0xff) * alpha;
        b += static_cast<float>(taps[k] & 0xff) * alpha;
      }
      if (a < 0.5f) {
        row[x] = 0;
        continue;
      }
      auto channel = [a](float v) { return static_cast<uint32_t>(std::min(255.0f, v / a + 0.5f)); };
      row[x] = static_cast<uint32_t>(std::min(255.0f, a + 0.5f)) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return out;
}

// Each channel times the colour's, as SDL modulates a copy (truncating), so that a
// tinted copy drawn plain shows what the plain one drawn with the colour shows.
SDL_Surface* Tint(const SDL_Surface* source, SDL_Color color) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  auto times = [](uint32_t channel, uint32_t by) { return channel * by / 255; };
  for (int y = 0; y < source->h; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + y * source->pitch);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < source->w; ++x) {
      uint32_t p = from[x];
      to[x] = times(p >> 24, color.a) << 24 | times((p >> 16) & 0xff, color.r) << 16 |
              times((p >> 8) & 0xff, color.g) << 8 | times(p & 0xff, color.b);
    }
  }
  return out;
}

uint64_t g_resamples = 0;
constexpr size_t kSizesKept = 24;
constexpr size_t kTintsKept = 32;

// Gives back a kept copy's pixels, and its upload once its renderer is known to live.
template <class Copy>
void Release(Copy& copy) {
  if (copy.uploaded && copy.epoch == g_epoch) ReleasedUploads().push_back({copy.uploaded, copy.epoch});
  SDL_FreeSurface(copy.surface);
  copy.surface = nullptr;
  copy.uploaded = nullptr;
}

// The kept copy that `matches`, else a new entry, room made by giving back (through
// `evict`) the one asked for longest ago; its run of frames then counts `frame`.
template <class Copy, class Matches, class Evict>
Copy& Ask(std::vector<Copy>& kept, size_t most, uint64_t frame, Matches matches, Evict evict) {
  Copy* entry = nullptr;
  for (Copy& c : kept)
    if (matches(c)) entry = &c;
  if (!entry) {
    if (kept.size() < most) {
      entry = &kept.emplace_back();
    } else {
      entry = &*std::min_element(kept.begin(), kept.end(),
                                 [](const Copy& a, const Copy& b) { return a.lastFrame < b.lastFrame; });
      evict(*entry);
      *entry = Copy{};
    }
    entry->firstFrame = frame;
  } else if (entry->lastFrame + 1 < frame) {
    entry->firstFrame = frame;  // a new run of frames
  }
  entry->lastFrame = frame;
  return *entry;
}

// A kept copy's upload on `renderer`, made again under a new renderer.
template <class Copy>
SDL_Texture* Uploaded(Copy& copy, SDL_Renderer* renderer) {
  if (!copy.uploaded || copy.epoch != g_epoch) {
    copy.uploaded = SDL_CreateTextureFromSurface(renderer, copy.surface);
    copy.epoch = g_epoch;
  }
  return copy.uploaded;
}

}  // namespace

namespace detail {
uint64_t RenderEpoch() { return g_epoch; }
void BeginRenderEpoch() {
  ++g_epoch;
  ReleasedUploads().clear();  // their renderer is gone or no longer drawn to
}
uint64_t ResampleCount() { return g_resamples; }
void DestroyReleasedUploads() {
  auto& released = ReleasedUploads();
  for (const Released& r : released)
    if (r.epoch == g_epoch) SDL_DestroyTexture(r.texture);
  released.clear();
}
}  // namespace detail

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
  static uint64_t nextId = 1;
  id_ = nextId++;
  opaque_ = ScanOpaque(surface_);
  // Level 0 is the image itself, not a copy, so the destructor frees it once, apart from the other
  // levels.
  levels_.push_back({surface_});
}

Texture::~Texture() {
  for (Level& level : levels_) {
    // The renderer may already be gone (the window closes before the scene is torn
    // down), so the copy is destroyed later, only if its renderer is still current.
    if (level.uploaded && level.epoch == g_epoch) ReleasedUploads().push_back({level.uploaded, level.epoch});
    if (level.surface != surface_) SDL_FreeSurface(level.surface);
  }
  for (Sized& sized : sizes_) Release(sized);
  for (Tinted& tinted : tints_) Release(tinted);
  SDL_FreeSurface(surface_);
}

Texture::Sized* Texture::SteadySize(int width, int height, uint64_t frame) {
  // A copy larger than any screen (a slice stretched far, a sprite zoomed past the
  // view) is never made: the level path draws it.
  constexpr int64_t kLargestCopy = int64_t{4096} * 4096;
  if (width <= 0 || height <= 0 || int64_t{width} * height > kLargestCopy) return nullptr;
  Sized& entry = Ask(
      sizes_, kSizesKept, frame, [&](const Sized& s) { return s.width == width && s.height == height; },
      [this](Sized& evicted) {
        if (evicted.surface) DropTintsOf(evicted.surface);
        Release(evicted);
      });
  entry.width = width;
  entry.height = height;
  if (!entry.surface) {
    if (frame - entry.firstFrame < kSteadyFrames) return nullptr;
    // From the smallest level that is still larger, so that every source pixel counts.
    int level = std::min(LevelFor(static_cast<float>(surface_->w), static_cast<float>(width)),
                         LevelFor(static_cast<float>(surface_->h), static_cast<float>(height)));
    entry.surface = Resample(LevelSurface(level), width, height);
    if (!entry.surface) return nullptr;
    ++g_resamples;
  }
  return &entry;
}

SDL_Surface* Texture::SurfaceAtSteadySize(int width, int height, uint64_t frame) {
  Sized* entry = SteadySize(width, height, frame);
  return entry ? entry->surface : nullptr;
}

SDL_Texture* Texture::GetAtSteadySize(SDL_Renderer* renderer, int width, int height, uint64_t frame) {
  if (!renderer) return nullptr;
  Sized* entry = SteadySize(width, height, frame);
  return entry ? Uploaded(*entry, renderer) : nullptr;
}

Texture::Tinted* Texture::SteadyTint(const SDL_Surface* source, SDL_Color color, uint64_t frame) {
  if (!source) return nullptr;
  const uint32_t rgba = static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
                        static_cast<uint32_t>(color.b) << 8 | color.a;
  Tinted& entry = Ask(
      tints_, kTintsKept, frame, [&](const Tinted& t) { return t.source == source && t.rgba == rgba; },
      [](Tinted& evicted) { Release(evicted); });
  entry.source = source;
  entry.rgba = rgba;
  if (!entry.surface) {
    if (frame - entry.firstFrame < kSteadyFrames) return nullptr;
    entry.surface = Tint(source, color);
    if (!entry.surface) return nullptr;
    ++g_resamples;
  }
  return &entry;
}

SDL_Surface* Texture::TintedSurface(const SDL_Surface* plain, SDL_Color color, uint64_t frame) {
  bool ours = false;
  for (const Level& l : levels_) ours = ours || l.surface == plain;
  for (const Sized& s : sizes_) ours = ours || (s.surface && s.surface == plain);
  Tinted* entry = ours ? SteadyTint(plain, color, frame) : nullptr;
  return entry ? entry->surface : nullptr;
}

SDL_Texture* Texture::GetTinted(SDL_Renderer* renderer, SDL_Texture* plain, SDL_Color color, uint64_t frame) {
  if (!renderer || !plain) return nullptr;
  const SDL_Surface* source = nullptr;
  for (const Level& l : levels_)
    if (l.uploaded == plain && l.epoch == g_epoch) source = l.surface;
  for (const Sized& s : sizes_)
    if (s.uploaded == plain && s.epoch == g_epoch) source = s.surface;
  Tinted* entry = SteadyTint(source, color, frame);
  return entry ? Uploaded(*entry, renderer) : nullptr;
}

void Texture::DropTintsOf(const SDL_Surface* source) {
  std::erase_if(tints_, [source](Tinted& t) {
    if (t.source != source) return false;
    Release(t);
    return true;
  });
}

SDL_Surface* Texture::LevelSurface(int level) {
  level = std::clamp(level, 0, kMaxLevels - 1);
  while (static_cast<int>(levels_.size()) <= level) {
    SDL_Surface* previous = levels_.back().surface;
    if (previous->w <= 4 || previous->h <= 4) return previous;
    SDL_Surface* half = HalfSize(previous);
    if (!half) return previous;
    ++g_resamples;
    levels_.push_back({half});
  }
  return levels_[static_cast<size_t>(level)].surface;
}

int Texture::LevelFor(float sourcePixels, float drawnPixels) const {
  if (!(drawnPixels > 0.0f) || sourcePixels <= drawnPixels) return 0;
  // 256 pixels drawn over 60: log2 of 4.27 is 2.09, so level 2, 64 pixels wide, the last that is
  // not below 60.
  int level = static_cast<int>(std::floor(std::log2(sourcePixels / drawnPixels)));
  return std::clamp(level, 0, kMaxLevels - 1);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
  std::string bytes;
  std::string reason;
  if (!ReadWholeFile(path, bytes, &reason, FileCap::kImage)) {
    if (error) *error = reason;
    return nullptr;
  }
  if (reason = CheckPngHeader(bytes); !reason.empty()) {
    if (error) *error = "'" + path + "': " + reason;
    return nullptr;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
  if (!loaded) {
    if (error) *error = "'" + path + "': " + IMG_GetError();
    return nullptr;
  }
  return FromSurface(loaded, path);
}

// Takes the surface over, freeing it even when conversion fails; the code that reads pixels as
// 32-bit words relies on this one format.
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
  // Row by row, as `argb` is packed tightly while the surface's rows may be padded.
  for (int y = 0; y < height; ++y)
    SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, argb + static_cast<size_t>(y) * width,
               static_cast<size_t>(width) * 4);
  return FromSurface(surface, std::move(name));
}

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch)[x];
}

SDL_Texture* Texture::GetFor(SDL_Renderer* renderer, int level) {
  // This may add levels, so the entry is looked up afterwards, and by surface, because the level
  // returned can be a larger one than asked for.
  SDL_Surface* surface = LevelSurface(level);
  Level* entry = nullptr;
  for (Level& l : levels_)
    if (l.surface == surface) entry = &l;
  if (entry->uploaded && entry->epoch == g_epoch) return entry->uploaded;
  // A stale pointer is forgotten, since its renderer may have freed it already.
  entry->uploaded = nullptr;
  if (!renderer) return nullptr;
  entry->uploaded = SDL_CreateTextureFromSurface(renderer, surface);
  entry->epoch = g_epoch;
  // A graphics card filters for free; the software renderer keeps the nearest
  // pixel, which it scales many times faster (see GeometryBatch).
  SDL_RendererInfo info;
  if (entry->uploaded && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
    SDL_SetTextureScaleMode(entry->uploaded, SDL_ScaleModeLinear);
  return entry->uploaded;
}

}  // namespace engine
