/*
 * Paints a layout's runs into one surface of the layout's size. Each run is rendered by SDL_ttf on
 * a surface of its own, brought to ARGB8888 and merged by coverage at the place the layout gave
 * it. The pixels stay white with only alpha varying, so one raster serves any text colour.
 */
#include "engine/ui/text/text_raster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/ui/text/font.h"

namespace engine {
namespace {

// Glyphs of neighbouring runs may overlap by a pixel; keeping the stronger
// coverage joins them without a seam.
void Compose(SDL_Surface* glyphs, SDL_Surface* target, int left, int top) {
  for (int y = 0; y < glyphs->h; ++y) {
    int ty = top + y;
    // Rendered glyphs can be larger than the measured box; rows and columns outside the target are
    // skipped.
    if (ty < 0 || ty >= target->h) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
    for (int x = 0; x < glyphs->w; ++x) {
      int tx = left + x;
      if (tx < 0 || tx >= target->w) continue;
      uint32_t alpha = std::max(src[x] >> 24, dst[tx] >> 24);
      dst[tx] = (alpha << 24) | 0x00ffffffu;
    }
  }
}

}  // namespace

SDL_Surface* RasterizeText(const TextLayout& layout, const Font& font, HorizontalAlignment alignment) {
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0x00ffffffu);
  int top = 0;
  for (const TextLine& line : layout.lines) {
    // In a layout 100 wide a line of 60 moves by 20 when centred and by 40 when right-aligned.
    int shift = alignment == HorizontalAlignment::Left     ? 0
                : alignment == HorizontalAlignment::Center ? (layout.width - line.width) / 2
                                                           : layout.width - line.width;
    for (const GlyphRun& run : line.runs) {
      TTF_Font* ttf = font.Face(run.face, layout.pixelSize);
      if (!ttf || run.text.empty()) continue;
      TTF_SetFontDirection(ttf, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(ttf, run.script.c_str());
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(ttf, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!glyphs) continue;
      SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      // Puts the baselines of different faces on one line: with a layout ascent of 22, a face of
      // ascent 18 starts 4 pixels lower.
      if (argb) Compose(argb, target, shift + run.x, top + layout.ascent - TTF_FontAscent(ttf));
      // When no conversion was needed argb is glyphs itself and must be freed just once.
      if (argb && argb != glyphs) SDL_FreeSurface(argb);
      SDL_FreeSurface(glyphs);
    }
    top += layout.lineHeight;
  }
  return target;
}

}  // namespace engine
