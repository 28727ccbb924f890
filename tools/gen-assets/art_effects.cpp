// The booster pickups' own effects: one white sprite per booster, tinted in the
// game. Each shows what its booster does at a glance: a widening frame, a magnet,
// a plus, a double chevron and a shield's hexagon.

#include <cmath>

#include "output.h"

namespace gen {
namespace {

constexpr float kTau = 6.2831853f;
const Rgba kWhite{1, 1, 1, 1};

// Draws `shape` white on a soft white glow.
Image Glowing(const Sdf& shape, float glow) {
  Image img(64, 64);
  img.Glow(shape, WithAlpha(kWhite, 0.5f), glow);
  img.Fill(shape, kWhite);
  return img;
}

// Four corner brackets of a viewfinder: the view widens.
Image UnzoomFrame() {
  Vec c{32, 32};
  Sdf frame;
  for (int i = 0; i < 4; ++i) {
    Vec corner = Rotate({20, 20}, kTau * static_cast<float>(i) / 4.0f) + c;
    Vec along = Rotate({-9, 0}, kTau * static_cast<float>(i) / 4.0f);
    Vec across = Rotate({0, -9}, kTau * static_cast<float>(i) / 4.0f);
    Sdf bracket = Union(Capsule(corner, corner + along, 2.5f), Capsule(corner, corner + across, 2.5f));
    frame = frame ? Union(frame, bracket) : bracket;
  }
  return Glowing(Union(frame, Circle(c, 3)), 5);
}

// A horseshoe magnet, poles up as on the booster's icon, a gap marking each pole.
Image Magnet() {
  Vec c{32, 36};
  Sdf arch = Intersect(Ring(Circle(c, 14), 9), RoundedBox(c + Vec{0, 12}, {24, 12}, 0));
  Sdf legs = Union(RoundedBox(c + Vec{-14, -9}, {4.5f, 9}, 1), RoundedBox(c + Vec{14, -9}, {4.5f, 9}, 1));
  Sdf poles = Union(RoundedBox(c + Vec{-14, -13}, {6, 1}, 0), RoundedBox(c + Vec{14, -13}, {6, 1}, 0));
  return Glowing(Subtract(Union(arch, legs), poles), 6);
}

// A bold plus: more score.
Image Plus() {
  Vec c{32, 32};
  return Glowing(Union(Capsule(c + Vec{-17, 0}, c + Vec{17, 0}, 5.5f), Capsule(c + Vec{0, -17}, c + Vec{0, 17}, 5.5f)),
                 7);
}

// Two chevrons pointing ahead: more speed.
Image Chevrons() {
  Sdf shape;
  for (float x : {20.0f, 38.0f}) {
    Sdf chevron = Union(Capsule({x - 8, 16}, {x + 8, 32}, 4), Capsule({x + 8, 32}, {x - 8, 48}, 4));
    shape = shape ? Union(shape, chevron) : chevron;
  }
  return Glowing(shape, 6);
}

// A hexagonal shield cell: a bright outline over a faint inside.
Image Hexagon() {
  Vec c{32, 32};
  Image img(64, 64);
  Sdf cell = RegularPolygon(c, 6, 24, kTau / 12.0f);
  img.Fill(cell, WithAlpha(kWhite, 0.3f));
  img.Glow(Ring(cell, 4), WithAlpha(kWhite, 0.6f), 7);
  img.Fill(Ring(cell, 5), kWhite);
  return img;
}

}  // namespace

void DrawPickupEffects(Output& out) {
  const SpriteInfo info{.pixelsPerUnit = 64};
  out.Sprite("particles/effect_unzoom.png", UnzoomFrame(), info);
  out.Sprite("particles/effect_magnet.png", Magnet(), info);
  out.Sprite("particles/effect_plus.png", Plus(), info);
  out.Sprite("particles/effect_speed.png", Chevrons(), info);
  out.Sprite("particles/effect_shield.png", Hexagon(), info);
}

}  // namespace gen
