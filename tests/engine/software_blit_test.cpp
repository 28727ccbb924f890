// Our copy of a picture straight into a software target shows what SDL's own
// blitter shows for the same copy.

#include "engine/render/software_blit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  uint32_t& at(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

// Transparent on the left, opaque on the right, partly see-through between, with
// every channel changing, so each of the blend's cases is met.
void PaintPicture(Surface& picture) {
  for (int y = 0; y < picture.s->h; ++y)
    for (int x = 0; x < picture.s->w; ++x) {
      const int third = picture.s->w / 3;
      const uint32_t a = x < third ? 0u : x >= 2 * third ? 255u : static_cast<uint32_t>(40 + 190 * (x - third) / third);
      picture.at(x, y) = a << 24 | static_cast<uint32_t>((x * 37) & 0xff) << 16 | static_cast<uint32_t>((y * 53) & 0xff) << 8 |
                         static_cast<uint32_t>((x * y * 7) & 0xff);
    }
}

void PaintBackground(Surface& target) {
  for (int y = 0; y < target.s->h; ++y)
    for (int x = 0; x < target.s->w; ++x)
      target.at(x, y) = 0xff000000u | static_cast<uint32_t>((x * 5) & 0xff) << 16 | static_cast<uint32_t>((y * 9) & 0xff) << 8 |
                        static_cast<uint32_t>(((x + y) * 3) & 0xff);
}

// Channels further apart than SDL's own rounding allows (it blends plain pixels by
// shifting rather than dividing), and target pixels that are no longer opaque.
std::string Differences(Surface& ours, Surface& sdl) {
  int far = 0, seeThrough = 0;
  for (int y = 0; y < ours.s->h; ++y)
    for (int x = 0; x < ours.s->w; ++x) {
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((ours.at(x, y) >> shift) & 0xff) - static_cast<int>((sdl.at(x, y) >> shift) & 0xff)) > 2)
          ++far;
      if (ours.at(x, y) >> 24 != 255) ++seeThrough;
    }
  return std::to_string(far) + " channels apart, " + std::to_string(seeThrough) + " pixels see-through";
}

TEST(SoftwareBlitTest, CopiesAsSdlDoesScaledTintedAndBlended) {
  struct Case {
    const char* name;
    SDL_Rect from, to;
    SDL_Color color;
    bool blend;
  };
  const Case cases[] = {
      {"unscaled, blended", {0, 0, 30, 20}, {7, 5, 30, 20}, {255, 255, 255, 255}, true},
      {"unscaled, tinted, see-through", {0, 0, 30, 20}, {3, 9, 30, 20}, {200, 120, 40, 150}, true},
      {"unscaled, opaque, tinted", {0, 0, 30, 20}, {0, 0, 30, 20}, {90, 255, 180, 255}, false},
      {"unscaled, opaque, plain", {2, 3, 17, 11}, {21, 1, 17, 11}, {255, 255, 255, 255}, false},
      {"enlarged, blended", {0, 0, 30, 20}, {2, 2, 71, 43}, {255, 255, 255, 255}, true},
      {"reduced, tinted", {0, 0, 30, 20}, {10, 4, 13, 9}, {255, 90, 90, 255}, true},
      {"a part, stretched one way", {4, 2, 19, 13}, {5, 6, 40, 13}, {128, 200, 255, 220}, true},
      {"a pixel wider", {0, 0, 30, 20}, {1, 1, 31, 20}, {255, 255, 255, 255}, true},
  };
  // What is copied without blending is opaque, as the drawing only does that for
  // pictures without a see-through pixel.
  Surface blended(30, 20), solid(30, 20);
  PaintPicture(blended);
  PaintPicture(solid);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) solid.at(x, y) |= 0xff000000u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface& picture = c.blend ? blended : solid;
    Surface ours(80, 50), sdl(80, 50);
    PaintBackground(ours);
    PaintBackground(sdl);
    engine::SoftwareBlit(picture.s, c.from, ours.s, c.to, {0, 0, 80, 50}, c.color, c.blend);
    SDL_SetSurfaceColorMod(picture.s, c.color.r, c.color.g, c.color.b);
    SDL_SetSurfaceAlphaMod(picture.s, c.color.a);
    SDL_SetSurfaceBlendMode(picture.s, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect from = c.from, to = c.to;
    ASSERT_EQ(from.w == to.w && from.h == to.h ? SDL_BlitSurface(picture.s, &from, sdl.s, &to)
                                               : SDL_BlitScaled(picture.s, &from, sdl.s, &to),
              0)
        << SDL_GetError();
    EXPECT_EQ(Differences(ours, sdl), "0 channels apart, 0 pixels see-through");
  }
}

// A clip chooses which of the copy's pixels are written; it does not move or
// squeeze the copy.
TEST(SoftwareBlitTest, AClipLeavesTheCopyWhereItIsAndTheRestUntouched) {
  Surface picture(30, 20);
  PaintPicture(picture);
  const SDL_Rect from{0, 0, 30, 20}, to{-9, 12, 67, 45};  // over the left and bottom edges
  for (SDL_Color color : {SDL_Color{255, 255, 255, 255}, SDL_Color{180, 255, 60, 200}}) {
    Surface whole(80, 50), clipped(80, 50);
    PaintBackground(whole);
    PaintBackground(clipped);
    engine::SoftwareBlit(picture.s, from, whole.s, to, {0, 0, 80, 50}, color, true);
    const SDL_Rect clip{5, 20, 30, 25};
    engine::SoftwareBlit(picture.s, from, clipped.s, to, clip, color, true);
    Surface background(80, 50);
    PaintBackground(background);
    int wrong = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
        if (clipped.at(x, y) != (inside ? whole.at(x, y) : background.at(x, y))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
