// Snake skins: a head (facing +x, the way a snake moves) and a body segment each.
// The segments' patterns are round (rings, dots in a circle, spokes), so they are
// drawn upright whatever the segment's rotation, lit from the same side.

#include <cmath>
#include <string>

#include "output.h"

namespace gen {
namespace {

constexpr int kSize = 128;

enum class Pattern { Plain, Dots, Ring, Target, Spokes, Galaxy };

struct Skin {
  unsigned base;
  unsigned accent;
  Pattern pattern;
};

// The first skin is the free one; the rest are bought in the shop.
const Skin kSkins[] = {
    {0x3ddc84, 0x1f9d55, Pattern::Dots},    // mint green
    {0xff4d5a, 0xffd166, Pattern::Ring},    // cherry red, gold ring
    {0xff9f1c, 0xfff3b0, Pattern::Target},  // tangerine
    {0xffd93d, 0xff8c42, Pattern::Ring},    // sunflower
    {0x2ec4f1, 0xffffff, Pattern::Dots},    // sky
    {0x4d7cff, 0x9bb6ff, Pattern::Target},  // royal blue
    {0xa55eea, 0xf7c6ff, Pattern::Dots},    // violet
    {0xff6fb5, 0xffffff, Pattern::Plain},   // bubblegum
    {0xff8a1f, 0x2b2b2b, Pattern::Spokes},  // tiger
    {0x2b2d6e, 0xfff7ae, Pattern::Galaxy},  // galaxy
};

void Ball(Image& img, Rgba base, float radius) {
  Vec c = img.centre();
  img.Glow(Circle(c, radius - 2), Rgba{0, 0, 0, 0.35f}, 6);  // a soft contact shadow
  img.Fill(Circle(c, radius), Darker(base, 0.35f));           // the outline
  img.Fill(Circle(c, radius - 5), Radial(c + Vec{-14, -16}, radius * 1.25f, Lighter(base, 0.35f), Darker(base, 0.12f)));
}

void Highlight(Image& img, float radius) {
  Vec c = img.centre();
  img.Fill(Ellipse(c + Vec{-radius * 0.32f, -radius * 0.42f}, {radius * 0.42f, radius * 0.24f}),
           Rgba{1, 1, 1, 0.38f}, 3.0f);
}

void Decorate(Image& img, const Skin& skin, float radius) {
  Vec c = img.centre();
  Rgba accent = Hex(skin.accent);
  auto inside = Circle(c, radius - 5);
  const float kTau = 6.2831853f;
  switch (skin.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Dots:  // six dots in a circle
      for (int i = 0; i < 6; ++i) {
        float a = kTau * static_cast<float>(i) / 6.0f;
        img.Fill(Intersect(Circle(c + Vec{std::cos(a), std::sin(a)} * (radius * 0.55f), 7.5f), inside),
                 WithAlpha(accent, 0.85f));
      }
      break;
    case Pattern::Ring:
      img.Fill(Intersect(Ring(Circle(c, radius * 0.55f), 9), inside), WithAlpha(accent, 0.85f));
      break;
    case Pattern::Target:  // a ring around a dot
      img.Fill(Intersect(Ring(Circle(c, radius * 0.62f), 6), inside), WithAlpha(accent, 0.85f));
      img.Fill(Circle(c, radius * 0.22f), WithAlpha(accent, 0.85f));
      break;
    case Pattern::Spokes:  // tiger stripes running out from the middle
      for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8.0f;
        Vec d{std::cos(a), std::sin(a)};
        img.Fill(Intersect(Capsule(c + d * (radius * 0.45f), c + d * radius, 5.0f), inside), WithAlpha(accent, 0.9f));
      }
      break;
    case Pattern::Galaxy: {
      Random random(99);
      for (int i = 0; i < 14; ++i) {
        Vec at{random.Range(-40, 40), random.Range(-40, 40)};
        float r = random.Range(1.5f, 3.5f);
        img.Fill(Intersect(Star(c + at, 4, r * 2.2f, r * 0.6f), inside), WithAlpha(accent, 0.95f));
      }
      img.Fill(Intersect(Ring(Circle(c, 26), 10), inside), Rgba{0.55f, 0.4f, 1.0f, 0.35f}, 8.0f);
      break;
    }
  }
}

Image Body(const Skin& skin) {
  Image img(kSize, kSize);
  const float r = 54;
  Ball(img, Hex(skin.base), r);
  Decorate(img, skin, r);
  Highlight(img, r);
  return img;
}

Image Head(const Skin& skin) {
  Image img(kSize, kSize);
  const float r = 58;
  Ball(img, Hex(skin.base), r);
  Decorate(img, skin, r);
  Highlight(img, r);
  Vec c = img.centre();
  // Eyes on the leading (+x) side.
  for (float side : {-1.0f, 1.0f}) {
    Vec eye = c + Vec{22, side * 23};
    img.Fill(Circle(eye, 18), Darker(Hex(skin.base), 0.45f));
    img.Fill(Circle(eye, 15), Hex(0xffffff));
    img.Fill(Circle(eye + Vec{5, 0}, 8.5f), Hex(0x1b1b2f));
    img.Fill(Circle(eye + Vec{7.5f, -3.5f}, 3.2f), Hex(0xffffff));
  }
  // Cheeks, for a friendly face.
  for (float side : {-1.0f, 1.0f})
    img.Fill(Ellipse(c + Vec{30, side * 37}, {7, 5}), Rgba{1.0f, 0.45f, 0.55f, 0.45f}, 3.0f);
  return img;
}

}  // namespace

void DrawSnakeSkins(Output& out) {
  for (size_t i = 0; i < std::size(kSkins); ++i) {
    std::string prefix = "skins/skin_" + std::to_string(i);
    out.Sprite(prefix + "_head.png", Head(kSkins[i]), {.pixelsPerUnit = kSize});
    out.Sprite(prefix + "_body.png", Body(kSkins[i]), {.pixelsPerUnit = kSize, .rotationInvariant = true});
  }
}

}  // namespace gen
