// White interface icons (tinted by the scene): close, check, lock, play, plus,
// star, settings, music and sound on and off, back.

#include <cmath>
#include <string>

#include "output.h"

namespace gen {
namespace {

constexpr float kTau = 6.2831853f;
const Rgba kWhite{1, 1, 1, 1};

// The beam runs from the left stem's outer edge (-7 - 3 = -10) to the right stem's (23 + 3 = 26),
// so moving a stem means moving the beam.
Sdf Note(Vec c) {
  Sdf heads = Union(Ellipse(c + Vec{-16, 20}, {11, 8}), Ellipse(c + Vec{14, 14}, {11, 8}));
  Sdf stems = Union(RoundedBox(c + Vec{-7, -4}, {3, 24}, 1), RoundedBox(c + Vec{23, -10}, {3, 24}, 1));
  Sdf beam = Polygon({c + Vec{-10, -28}, c + Vec{26, -36}, c + Vec{26, -26}, c + Vec{-10, -18}});
  return Union(heads, Union(stems, beam));
}

// The box ends at x = -14 and the cone starts at -16 with the same height, so they overlap without
// a gap.
Sdf Speaker(Vec c) {
  return Union(RoundedBox(c + Vec{-22, 0}, {8, 10}, 2),
               Polygon({c + Vec{-16, -10}, c + Vec{2, -26}, c + Vec{2, 26}, c + Vec{-16, 10}}));
}

Sdf Slash(Vec c) { return Capsule(c + Vec{-30, -30}, c + Vec{30, 30}, 5); }

// Draws on a 96 × 96 canvas with offsets from its centre. A name that matches no branch gives an
// empty image.
Image Icon(const std::string& name) {
  Image img(96, 96);
  Vec c = img.centre();
  if (name == "close") {
    img.Fill(Union(Capsule(c + Vec{-22, -22}, c + Vec{22, 22}, 7), Capsule(c + Vec{-22, 22}, c + Vec{22, -22}, 7)), kWhite);
  } else if (name == "check") {
    img.Fill(Union(Capsule(c + Vec{-24, 2}, c + Vec{-8, 18}, 7), Capsule(c + Vec{-8, 18}, c + Vec{24, -16}, 7)), kWhite);
  } else if (name == "lock") {
    // The box keeps only the upper part of the ring as the shackle. The two legs below go down to
    // y = -2, past the top of the body at 14 - 20 = -6, so the parts join.
    img.Fill(Intersect(Ring(Circle(c + Vec{0, -8}, 16), 8), RoundedBox(c + Vec{0, -20}, {24, 16}, 0)), kWhite);
    img.Fill(RoundedBox(c + Vec{-16, -10}, {4, 8}, 1), kWhite);
    img.Fill(RoundedBox(c + Vec{16, -10}, {4, 8}, 1), kWhite);
    img.Fill(Subtract(RoundedBox(c + Vec{0, 14}, {26, 20}, 6), Capsule(c + Vec{0, 8}, c + Vec{0, 18}, 4)), kWhite);
  } else if (name == "play") {
    img.Fill(Grow(Polygon({c + Vec{-16, -26}, c + Vec{28, 0}, c + Vec{-16, 26}}), 4), kWhite);
  } else if (name == "plus") {
    img.Fill(Union(Capsule(c + Vec{-26, 0}, c + Vec{26, 0}, 8), Capsule(c + Vec{0, -26}, c + Vec{0, 26}, 8)), kWhite);
  } else if (name == "star") {
    img.Fill(Grow(Star(c + Vec{0, 3}, 5, 38, 17), 2), kWhite);
  } else if (name == "settings") {
    // The teeth start at 24, inside the disc of radius 26, so that they join it. The hole is cut
    // last, from the finished union.
    Sdf gear = Circle(c, 26);
    for (int i = 0; i < 8; ++i) {
      float a = kTau * static_cast<float>(i) / 8.0f;
      Vec d{std::cos(a), std::sin(a)};
      gear = Union(gear, Capsule(c + d * 24.0f, c + d * 34.0f, 7));
    }
    img.Fill(Subtract(gear, Circle(c, 11)), kWhite);
  } else if (name == "music_on" || name == "music_off") {
    img.Fill(Note(c + Vec{-4, 2}), kWhite);
    if (name == "music_off") img.Fill(Slash(c), kWhite);
  } else if (name == "sound_on") {
    img.Fill(Speaker(c + Vec{-4, 0}), kWhite);
    // Each box keeps only the right-hand arc of its ring: for r = 14 it spans x from 5 to 19,
    // while the ring is centred at -2.
    for (float r : {14.0f, 26.0f})
      img.Fill(Intersect(Ring(Circle(c + Vec{-2, 0}, r), 6), RoundedBox(c + Vec{-2 + r, 0}, {r * 0.5f, r}, 0)), kWhite);
  } else if (name == "sound_off") {
    // Set 4 pixels further left than in sound_on, to make room for the cross.
    img.Fill(Speaker(c + Vec{-8, 0}), kWhite);
    img.Fill(Union(Capsule(c + Vec{12, -12}, c + Vec{32, 8}, 5), Capsule(c + Vec{12, 8}, c + Vec{32, -12}, 5)), kWhite);
  } else if (name == "back") {
    // The shaft and both barbs start from the same point, (-22, 0), which forms the arrow's tip.
    img.Fill(Union(Capsule(c + Vec{-22, 0}, c + Vec{24, 0}, 7),
                   Union(Capsule(c + Vec{-22, 0}, c + Vec{-2, -20}, 7), Capsule(c + Vec{-22, 0}, c + Vec{-2, 20}, 7))),
             kWhite);
  }
  return img;
}

}  // namespace

// Each name must match a branch in Icon and also names the output file.
void DrawIcons(Output& out) {
  for (const char* name : {"close", "check", "lock", "play", "plus", "star", "settings", "music_on", "music_off",
                           "sound_on", "sound_off", "back"})
    out.Sprite(std::string("ui/icon_") + name + ".png", Icon(name));
}

}  // namespace gen
