// The shop panels' art: the skin tiles' three button faces (buy, select, selected)
// in their own colours; the wheel of fortune, a disc of 16 coloured segments, the
// first centred at the top and the others counter-clockwise from it, with a rim of
// pegs; and the pointer that stands over the top segment.

#include <cmath>

#include "output.h"

namespace gen {
namespace {

constexpr float kTau = 6.2831853f;
constexpr int kSegments = 16;

Image Wheel() {
  Image img(512, 512);
  Vec c = img.centre();
  const Rgba palette[] = {Hex(0xff6b6b), Hex(0xffd43b), Hex(0x4dabf7), Hex(0x69db7c)};
  img.Glow(Circle(c, 236), Rgba{0, 0, 0, 0.35f}, 14);
  img.Fill(Circle(c, 244), Hex(0x2b3a67));
  const float step = kTau / kSegments;
  img.Fill(Circle(c, 222), [&](Vec p) {
    // Counter-clockwise from the top, in the picture's upward y.
    float angle = std::atan2(-(p.y - c.y), p.x - c.x) - kTau / 4;
    int k = static_cast<int>(std::lround(angle / step));
    k = ((k % kSegments) + kSegments) % kSegments;
    Rgba base = palette[k % 4];
    float r = std::hypot(p.x - c.x, p.y - c.y) / 222.0f;
    return Mix(Lighter(base, 0.25f), base, r);
  });
  // Thin spokes between the segments.
  for (int k = 0; k < kSegments; ++k) {
    float a = kTau / 4 + (static_cast<float>(k) + 0.5f) * step;
    Vec d{std::cos(a), -std::sin(a)};
    img.Fill(Capsule(c + d * 30.0f, c + d * 220.0f, 2.0f), Rgba{1, 1, 1, 0.8f});
  }
  for (int k = 0; k < kSegments; ++k) {
    float a = kTau / 4 + (static_cast<float>(k) + 0.5f) * step;
    img.Fill(Circle(c + Vec{std::cos(a), -std::sin(a)} * 233.0f, 6), Hex(0xffe8a3));
  }
  img.Fill(Circle(c, 46), Hex(0x2b3a67));
  img.Fill(Circle(c, 38), Hex(0xffc83d));
  img.Fill(Star(c, 5, 24, 11, kTau / 4), Hex(0xfff3bf));
  return img;
}

// Points down at the segment under it.
Image Pointer() {
  Image img(96, 128);
  Vec c = img.centre();
  Sdf arrow = Union(Circle(c + Vec{0, -16}, 34), Polygon({c + Vec{-28, 0}, c + Vec{28, 0}, c + Vec{0, 60}}));
  img.Glow(arrow, Rgba{0, 0, 0, 0.4f}, 8);
  img.Fill(arrow, Hex(0xffffff));
  img.Fill(Grow(arrow, -6), Hex(0xf0506e));
  img.Fill(Circle(c + Vec{0, -16}, 12), Hex(0xffffff));
  return img;
}

// The chunky button in a colour: a lighter face over a darker lip, and a check
// mark on the chosen one.
Image ShopButton(unsigned face, bool check) {
  Image img(96, 96);
  Vec c = img.centre();
  Rgba colour = Hex(face);
  img.Fill(RoundedBox(c + Vec{0, 3}, {46, 44}, 26), Darker(colour, 0.3f));
  img.Fill(RoundedBox(c + Vec{0, -2}, {46, 43}, 26), colour);
  img.Fill(Intersect(RoundedBox(c + Vec{0, -2}, {40, 37}, 22), RoundedBox(c + Vec{0, -26}, {40, 12}, 10)),
           Rgba{1, 1, 1, 0.14f});
  if (check) img.Fill(Ring(RoundedBox(c + Vec{0, -2}, {43, 40}, 24), 3), Rgba{1, 1, 1, 0.85f});
  return img;
}

}  // namespace

void DrawShopPanels(Output& out) {
  const SpriteInfo sliced{.border = {34, 36, 34, 36}};
  out.Sprite("ui/button_buy.png", ShopButton(0x2fb866, false), sliced);
  out.Sprite("ui/button_select.png", ShopButton(0x3d8bff, false), sliced);
  out.Sprite("ui/button_selected.png", ShopButton(0xe8a317, true), sliced);
  out.Sprite("ui/wheel.png", Wheel());
  out.Sprite("ui/wheel_pointer.png", Pointer());
}

}  // namespace gen
