// The game-mode cards' pictures: one backdrop and one emblem per mode, in the mode's
// colour, and the menu's info and help icons.

#include <cmath>
#include <string>

#include "output.h"

namespace gen {
namespace {

constexpr float kTau = 6.2831853f;
const Rgba kWhite{1, 1, 1, 1};

struct ModeLook {
  int id;  // the mode's number
  unsigned colour;
};
constexpr ModeLook kModes[] = {{1, 0x3d8bff}, {2, 0x8e5cf7}, {3, 0xf0506e}, {4, 0x35c76f},
                               {5, 0xff8a3d}, {6, 0x3a4fa8}, {7, 0x23c4c4}};

// A tall rounded backdrop: the colour darkening downwards, with faint scales.
Image Backdrop(Rgba colour) {
  Image img(192, 336);
  img.Shade(Linear({0, 0}, {0, 336}, Lighter(colour, 0.1f), Darker(colour, 0.55f)));
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 6; ++col) {
      Vec at{static_cast<float>(col) * 36.0f + (row % 2 ? 18.0f : 0.0f), static_cast<float>(row) * 40.0f + 12.0f};
      img.Fill(Ring(Circle(at, 16), 2.5f), Rgba{1, 1, 1, 0.07f});
    }
  img.Clip(RoundedBox(img.centre(), {96, 168}, 18));
  return img;
}

Sdf Emblem(int mode, Vec c) {
  switch (mode) {
    case 1: {  // quick play: a stopwatch
      Sdf watch = Union(Ring(Circle(c + Vec{0, 6}, 36), 9), RoundedBox(c + Vec{0, -38}, {9, 6}, 2));
      return Union(watch, Union(Capsule(c + Vec{0, 6}, c + Vec{0, -14}, 5), Capsule(c + Vec{0, 6}, c + Vec{14, 14}, 5)));
    }
    case 2:  // infinity: two loops
      return Union(Ring(Circle(c + Vec{-22, 0}, 20), 9), Ring(Circle(c + Vec{22, 0}, 20), 9));
    case 3:  // boss hunt: a crown
      return Grow(Polygon({c + Vec{-40, 26}, c + Vec{-44, -24}, c + Vec{-20, 0}, c + Vec{0, -34}, c + Vec{20, 0},
                           c + Vec{44, -24}, c + Vec{40, 26}}),
                  3);
    case 4:  // get to: a target
      return Union(Ring(Circle(c, 40), 8), Union(Ring(Circle(c, 22), 8), Circle(c, 8)));
    case 5: {  // battle royale: crossed blades
      Sdf blades = Union(Capsule(c + Vec{-32, 32}, c + Vec{30, -30}, 7), Capsule(c + Vec{32, 32}, c + Vec{-30, -30}, 7));
      return Union(blades, Union(Capsule(c + Vec{-40, 18}, c + Vec{-18, 40}, 6), Capsule(c + Vec{40, 18}, c + Vec{18, 40}, 6)));
    }
    case 6:  // night: a crescent and a star
      return Union(Subtract(Circle(c + Vec{-6, 4}, 36), Circle(c + Vec{12, -8}, 30)), Star(c + Vec{26, 22}, 5, 12, 5));
    default:  // speed: two chevrons
      return Union(Grow(Polygon({c + Vec{-38, -30}, c + Vec{-6, 0}, c + Vec{-38, 30}, c + Vec{-26, 30},
                                 c + Vec{6, 0}, c + Vec{-26, -30}}),
                        2),
                   Grow(Polygon({c + Vec{-4, -30}, c + Vec{28, 0}, c + Vec{-4, 30}, c + Vec{8, 30}, c + Vec{40, 0},
                                 c + Vec{8, -30}}),
                        2));
  }
}

// A round badge in the mode's colour with its white emblem.
Image Icon(int mode, Rgba colour) {
  Image img(160, 160);
  Vec c = img.centre();
  img.Glow(Circle(c, 58), WithAlpha(Lighter(colour, 0.4f), 0.6f), 18);
  img.Fill(Circle(c, 62), Radial(c + Vec{-18, -22}, 90, Lighter(colour, 0.35f), Darker(colour, 0.25f)));
  img.Fill(Ring(Circle(c, 62), 4), Rgba{1, 1, 1, 0.55f});
  img.Fill(Emblem(mode, c), kWhite);
  return img;
}

Image Info() {
  Image img(96, 96);
  Vec c = img.centre();
  img.Fill(Union(Circle(c + Vec{0, -24}, 8), RoundedBox(c + Vec{0, 12}, {7, 22}, 3)), kWhite);
  return img;
}

Image Help() {
  Image img(96, 96);
  Vec c = img.centre();
  Sdf hook = Intersect(Ring(Circle(c + Vec{0, -12}, 20), 8),
                       Union(RoundedBox(c + Vec{0, -26}, {32, 16}, 0), RoundedBox(c + Vec{16, -6}, {16, 12}, 0)));
  Sdf stem = Capsule(c + Vec{14, 4}, c + Vec{0, 14}, 4);
  img.Fill(Union(Union(hook, stem), Union(Capsule(c + Vec{0, 14}, c + Vec{0, 18}, 4), Circle(c + Vec{0, 32}, 6))),
           kWhite);
  return img;
}

}  // namespace

void DrawModes(Output& out) {
  for (const ModeLook& mode : kModes) {
    Rgba colour = Hex(mode.colour);
    const std::string stem = "modes/mode_" + std::to_string(mode.id);
    out.Sprite(stem + "_background.png", Backdrop(colour));
    out.Sprite(stem + "_icon.png", Icon(mode.id, colour));
  }
  out.Sprite("ui/icon_info.png", Info());
  out.Sprite("ui/icon_help.png", Help());
}

}  // namespace gen
