#include "engine/render/software_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded, exact for x up to 255 × 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline uint32_t Modulated(uint32_t p, SDL_Color c) {
  return Div255((p >> 24) * c.a) << 24 | Div255(((p >> 16) & 0xff) * c.r) << 16 |
         Div255(((p >> 8) & 0xff) * c.g) << 8 | Div255((p & 0xff) * c.b);
}

// A straight-alpha pixel over a target pixel: its colour weighted by its alpha, the
// target's by what is left; the target's alpha grows by the same rule.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24, rest = 255 - a;
  const uint32_t r = Div255(((src >> 16) & 0xff) * a + ((dst >> 16) & 0xff) * rest);
  const uint32_t g = Div255(((src >> 8) & 0xff) * a + ((dst >> 8) & 0xff) * rest);
  const uint32_t b = Div255((src & 0xff) * a + (dst & 0xff) * rest);
  return (a + Div255((dst >> 24) * rest)) << 24 | r << 16 | g << 8 | b;
}

inline uint32_t Shade(uint32_t p, uint32_t dst, bool modulate, SDL_Color color, bool blend) {
  if (modulate) p = Modulated(p, color);
  if (!blend) return p;
  const uint32_t a = p >> 24;
  return a == 255 ? p : a == 0 ? dst : Over(p, dst);
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in 16 bits: the same arithmetic as above.
struct Lanes {
  __m128i zero = _mm_setzero_si128();
  __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  __m128i full = _mm_set1_epi16(255);
  __m128i half = _mm_set1_epi16(128);
  __m128i colour;  // b, g, r, a of two pixels

  explicit Lanes(SDL_Color c) : colour(_mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b)) {}

  __m128i Div255(__m128i x) const {
    x = _mm_add_epi16(x, half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  }
  __m128i Modulate(__m128i p) const {
    __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), colour));
    __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), colour));
    return _mm_packus_epi16(low, high);
  }
  // Two pixels widened to 16 bits over two target pixels.
  __m128i OverWide(__m128i s, __m128i d) const {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    s = _mm_or_si128(s, alphaLanes);  // the alpha lane becomes a + dstA × (1 - a)
    return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  }
  __m128i Over(__m128i s, __m128i d) const {
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits));
    if (opaque == 0xffff) return s;
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), zero));
    if (clear == 0xffff) return d;
    __m128i low = OverWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i high = OverWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(low, high);
  }
};
#endif

// One row of the target, x0 to x1, from source pixels `row[index(x)]`.
template <typename Index>
void ShadeRow(const uint32_t* row, Index index, uint32_t* out, int x0, int x1, bool modulate, SDL_Color color,
              bool blend) {
  int x = x0;
#if defined(__SSE2__)
  if (modulate || blend) {
    const Lanes lanes(color);
    for (; x + 4 <= x1; x += 4) {
      __m128i s = _mm_set_epi32(static_cast<int>(row[index(x + 3)]), static_cast<int>(row[index(x + 2)]),
                                static_cast<int>(row[index(x + 1)]), static_cast<int>(row[index(x)]));
      if (modulate) s = lanes.Modulate(s);
      auto* at = reinterpret_cast<__m128i*>(out + x);
      _mm_storeu_si128(at, blend ? lanes.Over(s, _mm_loadu_si128(at)) : s);
    }
  }
#endif
  for (; x < x1; ++x) out[x] = Shade(row[index(x)], out[x], modulate, color, blend);
}

}  // namespace

void SoftwareBlit(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to,
                  const SDL_Rect& clip, SDL_Color color, bool blend) {
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  const int x0 = std::max(to.x, clip.x), x1 = std::min(to.x + to.w, clip.x + clip.w);
  const int y0 = std::max(to.y, clip.y), y1 = std::min(to.y + to.h, clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return;
  // SDL's nearest stepping in 16.16 fixed point, from the middle of the first step,
  // over the whole of `to`; the clip only chooses which of its pixels are written.
  const int64_t stepX = (static_cast<int64_t>(from.w) << 16) / to.w;
  const int64_t stepY = (static_cast<int64_t>(from.h) << 16) / to.h;
  const bool modulate = (color.r & color.g & color.b & color.a) != 255;
  const bool unscaled = from.w == to.w;
  const auto* pixels = static_cast<const uint8_t*>(source->pixels);
  for (int y = y0; y < y1; ++y) {
    const int sy = from.y + static_cast<int>((stepY / 2 + stepY * (y - to.y)) >> 16);
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(sy) * source->pitch) + from.x;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
    if (unscaled) {
      const int left = to.x;  // the source pixel of target column x is row[x - left]
      if (!modulate && !blend) {
        std::memcpy(out + x0, row + (x0 - left), static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
      } else {
        ShadeRow(row, [left](int x) { return x - left; }, out, x0, x1, modulate, color, blend);
      }
    } else {
      const int64_t start = stepX / 2 - stepX * to.x;
      ShadeRow(row, [start, stepX](int x) { return static_cast<int>((start + stepX * x) >> 16); }, out, x0, x1,
               modulate, color, blend);
    }
  }
}

}  // namespace engine
