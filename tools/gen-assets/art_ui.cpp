// Interface shapes (white, so that the scene tints them; nine-sliced where they
// stretch), the joystick's ring and knob, the coin, the avatars and the booster icons.

#include <cmath>
#include <string>

#include "output.h"

namespace gen {
namespace {

constexpr float kTau = 6.2831853f;
const Rgba kWhite{1, 1, 1, 1};

// A rounded panel: plain white inside (its centre takes the tint exactly) with a
// faint darker rim.
Image Panel() {
  Image img(96, 96);
  Vec c = img.centre();
  img.Fill(RoundedBox(c, {47, 47}, 24), Hex(0xdfe3ea));
  img.Fill(RoundedBox(c, {45, 45}, 22), kWhite);
  return img;
}

// A soft shadow to put under panels and cards.
Image Shadow() {
  Image img(128, 128);
  img.Fill(RoundedBox(img.centre(), {40, 40}, 24), Rgba{0, 0, 0, 0.45f}, 28.0f);
  return img;
}

// A chunky button: a lighter face over a darker lip at the bottom.
Image Button() {
  Image img(96, 96);
  Vec c = img.centre();
  img.Fill(RoundedBox(c + Vec{0, 3}, {46, 44}, 26), Hex(0xb8bfcc));
  img.Fill(RoundedBox(c + Vec{0, -2}, {46, 43}, 26), kWhite);
  img.Fill(Intersect(RoundedBox(c + Vec{0, -2}, {40, 37}, 22), RoundedBox(c + Vec{0, -26}, {40, 12}, 10)),
           Rgba{1, 1, 1, 0.5f});
  return img;
}

Image RoundButton() {
  Image img(128, 128);
  Vec c = img.centre();
  img.Fill(Circle(c + Vec{0, 4}, 60), Hex(0xb8bfcc));
  img.Fill(Circle(c + Vec{0, -2}, 59), kWhite);
  return img;
}

Image JoystickRing() {
  Image img(256, 256);
  Vec c = img.centre();
  img.Fill(Circle(c, 118), Rgba{1, 1, 1, 0.14f});
  img.Fill(Ring(Circle(c, 118), 10), Rgba{1, 1, 1, 0.75f});
  for (int i = 0; i < 4; ++i) {
    float a = kTau * static_cast<float>(i) / 4.0f;
    Vec d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    img.Fill(Polygon({c + d * 104.0f, c + d * 88.0f + n * 12.0f, c + d * 88.0f - n * 12.0f}), Rgba{1, 1, 1, 0.7f});
  }
  return img;
}

Image JoystickKnob() {
  Image img(128, 128);
  Vec c = img.centre();
  img.Glow(Circle(c + Vec{0, 4}, 52), Rgba{0, 0, 0, 0.35f}, 8);
  img.Fill(Circle(c, 54), Hex(0xdfe3ea));
  img.Fill(Circle(c, 50), Radial(c + Vec{-14, -18}, 80, kWhite, Hex(0xe9ecf2)));
  img.Fill(Ellipse(c + Vec{-14, -22}, {22, 12}), Rgba{1, 1, 1, 0.9f}, 4.0f);
  return img;
}

// A capsule: the track of a bar has an inset shade along its top, the fill a
// darker lower half (a rounded, lit look once tinted).
Image Bar(bool fill) {
  Image img(64, 32);
  Vec c = img.centre();
  Sdf capsule = RoundedBox(c, {31, 15}, 15);
  img.Fill(capsule, kWhite);
  if (fill) img.Fill(Intersect(capsule, RoundedBox(c + Vec{0, 10}, {31, 6}, 0)), Hex(0xd5dae3));
  else img.Fill(Intersect(capsule, RoundedBox(c + Vec{0, -11}, {31, 5}, 0)), Hex(0xdfe3ea));
  return img;
}

Image Tab(bool selected) {
  Image img(96, 64);
  Sdf shape = Union(RoundedBox({48, 34}, {47, 30}, 20), RoundedBox({48, 54}, {47, 10}, 0));
  img.Fill(shape, selected ? kWhite : Hex(0xe9ecf2));
  if (selected) img.Fill(RoundedBox({48, 58}, {30, 3}, 3), Hex(0xb8bfcc));
  return img;
}

Image Coin() {
  Image img(128, 128);
  Vec c = img.centre();
  img.Glow(Circle(c + Vec{0, 4}, 54), Rgba{0, 0, 0, 0.3f}, 6);
  img.Fill(Circle(c, 58), Hex(0xd48806));
  img.Fill(Circle(c, 54), Radial(c + Vec{-18, -20}, 90, Hex(0xffe58f), Hex(0xfaad14)));
  img.Fill(Ring(Circle(c, 42), 5), Hex(0xd48806));
  img.Fill(Grow(Star(c + Vec{0, 2}, 5, 26, 12), 2), Hex(0xd48806));
  img.Fill(Star(c + Vec{0, 2}, 5, 26, 12), Hex(0xfff1b8));
  img.Fill(Ellipse(c + Vec{-20, -30}, {16, 8}), Rgba{1, 1, 1, 0.55f}, 3.0f);
  return img;
}

// A friendly round face with an accessory; the player's picture.
Image Avatar(int i) {
  const unsigned backgrounds[] = {0x4dabf7, 0xff8787, 0x69db7c, 0xffd43b, 0xb197fc, 0xffa94d,
                                  0x3bc9db, 0xf783ac, 0x748ffc, 0xa9e34b, 0xff6b6b, 0x20c997};
  const unsigned faces[] = {0x3ddc84, 0xffd93d, 0xff9f1c, 0x2ec4f1, 0xff6fb5, 0xa55eea,
                            0xff4d5a, 0x4d7cff, 0x51cf66, 0xfcc419, 0x9775fa, 0xffa8a8};
  Image img(128, 128);
  Vec c = img.centre();
  Rgba bg = Hex(backgrounds[i % 12]);
  img.Fill(Circle(c, 62), Hex(0xffffff));
  img.Fill(Circle(c, 58), Linear({0, 6}, {0, 122}, Lighter(bg, 0.2f), Darker(bg, 0.1f)));
  Rgba face = Hex(faces[i % 12]);
  Vec f = c + Vec{0, 8};
  img.Fill(Intersect(Circle(f, 40), Circle(c, 58)), Darker(face, 0.3f));
  img.Fill(Intersect(Circle(f, 37), Circle(c, 58)), Radial(f + Vec{-12, -14}, 60, Lighter(face, 0.3f), face));
  // Eyes, looking slightly to one side.
  float look = (i % 3 - 1) * 2.0f;
  for (float side : {-1.0f, 1.0f}) {
    Vec eye = f + Vec{side * 14, -6};
    img.Fill(Circle(eye, 9), kWhite);
    img.Fill(Circle(eye + Vec{look, 1}, 5), Hex(0x1b1b2f));
    img.Fill(Circle(eye + Vec{look + 1.5f, -1}, 1.6f), kWhite);
  }
  // A smile.
  img.Fill(Intersect(Ring(Circle(f + Vec{0, 6}, 13), 4), RoundedBox(f + Vec{0, 18}, {16, 8}, 0)), Hex(0x1b1b2f));
  for (float side : {-1.0f, 1.0f}) img.Fill(Ellipse(f + Vec{side * 25, 10}, {6, 4}), Rgba{1, 0.4f, 0.5f, 0.5f}, 2.0f);
  switch (i % 6) {
    case 1:  // sunglasses
      for (float side : {-1.0f, 1.0f}) img.Fill(RoundedBox(f + Vec{side * 14, -6}, {11, 8}, 4), Hex(0x212529));
      img.Fill(Capsule(f + Vec{-4, -8}, f + Vec{4, -8}, 1.5f), Hex(0x212529));
      break;
    case 2:  // a little crown
      img.Fill(Polygon({f + Vec{-18, -30}, f + Vec{-20, -48}, f + Vec{-8, -38}, f + Vec{0, -52}, f + Vec{8, -38},
                        f + Vec{20, -48}, f + Vec{18, -30}}),
               Hex(0xffc53d));
      break;
    case 3:  // a bow
      img.Fill(Polygon({f + Vec{20, -36}, f + Vec{6, -46}, f + Vec{6, -26}}), Hex(0xff4d8d));
      img.Fill(Polygon({f + Vec{20, -36}, f + Vec{34, -46}, f + Vec{34, -26}}), Hex(0xff4d8d));
      img.Fill(Circle(f + Vec{20, -36}, 4), Hex(0xc2255c));
      break;
    case 4:  // a headband
      img.Fill(Intersect(Ring(Circle(f, 37), 7), RoundedBox(f + Vec{0, -24}, {40, 5}, 0)), Hex(0xfa5252));
      break;
    case 5:  // a cap
      img.Fill(Intersect(Circle(f, 38), RoundedBox(f + Vec{0, -32}, {40, 14}, 0)), Hex(0x364fc7));
      img.Fill(RoundedBox(f + Vec{14, -20}, {22, 3}, 3), Hex(0x364fc7));
      break;
    default:
      break;
  }
  return img;
}

Image Badge(unsigned top, unsigned bottom) {
  Image img(128, 128);
  Vec c = img.centre();
  img.Glow(Circle(c + Vec{0, 4}, 54), Rgba{0, 0, 0, 0.3f}, 6);
  img.Fill(Circle(c, 58), kWhite);
  img.Fill(Circle(c, 53), Linear({0, 11}, {0, 117}, Hex(top), Hex(bottom)));
  img.Fill(Intersect(Circle(c, 53), Ellipse(c + Vec{0, -34}, {44, 22})), Rgba{1, 1, 1, 0.18f});
  return img;
}

// "×2": a cross and a two drawn with strokes.
Sdf TimesTwo(Vec c) {
  Sdf cross = Union(Capsule(c + Vec{-34, -8}, c + Vec{-14, 12}, 5), Capsule(c + Vec{-34, 12}, c + Vec{-14, -8}, 5));
  Vec o = c + Vec{14, -8};
  Sdf arc = Intersect(Ring(Circle(o, 13), 10), Union(RoundedBox(o + Vec{0, -14}, {20, 14}, 0), RoundedBox(o + Vec{14, 0}, {7, 8}, 0)));
  Sdf stem = Capsule(o + Vec{10, 8}, o + Vec{-12, 30}, 5);
  Sdf base = Capsule(o + Vec{-12, 30}, o + Vec{14, 30}, 5);
  return Union(cross, Union(arc, Union(stem, base)));
}

Image Booster(int type) {
  Rgba white = kWhite;
  switch (type) {
    case 0: {  // Unzoom: a magnifier with a minus
      Image img = Badge(0x4dabf7, 0x1c7ed6);
      Vec c = img.centre() + Vec{-6, -6};
      img.Fill(Ring(Circle(c, 22), 9), white);
      img.Fill(Capsule(c + Vec{18, 18}, c + Vec{34, 34}, 7), white);
      img.Fill(Capsule(c + Vec{-10, 0}, c + Vec{10, 0}, 4), white);
      return img;
    }
    case 1: {  // Magnet
      Image img = Badge(0xff8787, 0xe03131);
      Vec c = img.centre() + Vec{0, 4};
      Sdf horseshoe = Intersect(Ring(Circle(c, 24), 16), RoundedBox(c + Vec{0, 20}, {40, 22}, 0));
      Sdf legs = Union(RoundedBox(c + Vec{-24, -12}, {8, 14}, 1), RoundedBox(c + Vec{24, -12}, {8, 14}, 1));
      img.Fill(Union(horseshoe, legs), white);
      img.Fill(Union(RoundedBox(c + Vec{-24, -22}, {8, 5}, 1), RoundedBox(c + Vec{24, -22}, {8, 5}, 1)), Hex(0xadb5bd));
      return img;
    }
    case 2: {  // Score multiplier
      Image img = Badge(0xb197fc, 0x7048e8);
      img.Fill(TimesTwo(img.centre()), white);
      return img;
    }
    case 3: {  // Extra speed: a lightning bolt
      Image img = Badge(0xffd43b, 0xf59f00);
      Vec c = img.centre();
      img.Fill(Polygon({c + Vec{8, -38}, c + Vec{-20, 6}, c + Vec{-2, 6}, c + Vec{-10, 38}, c + Vec{20, -8},
                        c + Vec{2, -8}}),
               white);
      return img;
    }
    default: {  // Shield
      Image img = Badge(0x63e6be, 0x0ca678);
      Vec c = img.centre();
      Sdf shield = Polygon({c + Vec{0, -34}, c + Vec{28, -24}, c + Vec{26, 6}, c + Vec{0, 36}, c + Vec{-26, 6},
                            c + Vec{-28, -24}});
      img.Fill(Grow(shield, 2), white);
      img.Fill(Grow(shield, -7), Hex(0x0ca678));
      img.Fill(Union(Capsule(c + Vec{-10, 0}, c + Vec{-2, 9}, 4), Capsule(c + Vec{-2, 9}, c + Vec{12, -9}, 4)), white);
      return img;
    }
  }
}

}  // namespace

void DrawInterface(Output& out) {
  out.Sprite("ui/panel.png", Panel(), {.border = {32, 32, 32, 32}});
  out.Sprite("ui/shadow.png", Shadow(), {.border = {52, 52, 52, 52}});
  out.Sprite("ui/button.png", Button(), {.border = {34, 36, 34, 36}});
  out.Sprite("ui/button_round.png", RoundButton());
  out.Sprite("ui/ring.png", JoystickRing());
  out.Sprite("ui/knob.png", JoystickKnob());
  out.Sprite("ui/bar.png", Bar(false), {.border = {16, 15, 16, 15}});
  out.Sprite("ui/bar_fill.png", Bar(true), {.border = {16, 15, 16, 15}});
  out.Sprite("ui/tab.png", Tab(false), {.border = {26, 8, 26, 26}});
  out.Sprite("ui/tab_selected.png", Tab(true), {.border = {26, 8, 26, 26}});
  Image circle(128, 128);
  circle.Fill(Circle(circle.centre(), 63), kWhite);
  out.Sprite("ui/circle.png", circle);
  Image ring(128, 128);  // a thick ring for round progress (a timer, a level)
  ring.Fill(Ring(Circle(ring.centre(), 54), 18), kWhite);
  out.Sprite("ui/progress_ring.png", ring);
  Image white(8, 8);
  white.Shade([](Vec) { return kWhite; });
  out.Sprite("ui/white.png", white);
  out.Sprite("ui/coin.png", Coin());
  for (int i = 0; i < 12; ++i) out.Sprite("avatars/avatar_" + std::to_string(i) + ".png", Avatar(i));
  for (int i = 0; i < 5; ++i) out.Sprite("boosters/booster_" + std::to_string(i) + ".png", Booster(i));
}

}  // namespace gen
