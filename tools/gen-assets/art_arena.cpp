// The arena: three tileable floors with their icons, the border, the crown of the
// leader, the target marker and the particle sprites (white, tinted in the game).

#include <cmath>
#include <string>

#include "output.h"

namespace gen {
namespace {

// Side of a floor in pixels. Each pattern's period must divide it or the floor shows a seam: 64
// for the meadow, 64 and 128 for the ocean, 32 for the night.
constexpr int kFloor = 256;
constexpr float kTau = 6.2831853f;

// Rounded square tiles on a soft green, alternating in tone (a garden path).
Rgba Meadow(Vec p) {
  // Four tiles fit along a side. The count must be even, or two tiles of the same tone would meet
  // where the floor repeats.
  const float cell = 64.0f;
  int cx = static_cast<int>(std::floor(p.x / cell)), cy = static_cast<int>(std::floor(p.y / cell));
  Vec local{std::fmod(p.x, cell) - cell / 2, std::fmod(p.y, cell) - cell / 2};
  // Negative inside the tile, positive in the grout. The half size of 27 in a half cell of 32
  // leaves 5 pixels of grout on each side, 10 between tiles.
  float d = RoundedBox({0, 0}, {27, 27}, 9)(local);
  float n = TileNoise(p.x / 16.0f, p.y / 16.0f, kFloor / 16, 7);
  Rgba grout = Hex(0x25784f);
  Rgba tile = ((cx + cy) & 1) ? Hex(0x47b85c) : Hex(0x3aa84e);
  tile = Mix(tile, Lighter(tile, 0.25f), n * 0.5f);
  // Turns the distance into a one-pixel soft edge: 1 at d = -0.5, a half at 0, 0 at 0.5.
  float edge = std::min(1.0f, std::max(0.0f, 0.5f - d));
  Rgba c = Mix(grout, tile, edge);
  // A light rim on the top-left of each tile.
  float rim = std::min(1.0f, std::max(0.0f, 1.0f - std::abs(d + 3.0f) / 2.0f)) * (local.x + local.y < 0 ? 1.0f : 0.0f);
  // The rim is strongest 3 pixels inside the edge (d = -3) and gone 2 pixels to either side of
  // that.
  return Mix(c, Lighter(tile, 0.35f), rim * 0.6f);
}

// A honeycomb of soft blue cells with bright seams (deep water). The cells are the
// nearest-centre regions of two interleaved lattices that repeat every 64 × 128
// pixels, so the tile wraps.
Rgba Ocean(Vec p) {
  const float w = 64.0f, h = 128.0f;
  float d1 = 1e9f, d2 = 1e9f;
  int ci = static_cast<int>(std::floor(p.x / w)), cj = static_cast<int>(std::floor(p.y / h));
  // The neighbouring blocks are searched too, as the two nearest centres may lie across a block's
  // border.
  for (int j = cj - 1; j <= cj + 1; ++j)
    for (int i = ci - 1; i <= ci + 1; ++i)
      for (Vec centre : {Vec{w * static_cast<float>(i), h * static_cast<float>(j)},
                         Vec{w * (static_cast<float>(i) + 0.5f), h * (static_cast<float>(j) + 0.5f)}}) {
        float d = (p - centre).Length();
        if (d < d1) {
          // The old nearest becomes the second nearest, so d2 must be set before d1 is
          // overwritten.
          d2 = d1, d1 = d;
        } else if (d < d2) {
          d2 = d;
        }
      }
  float edge = 0.5f * (d2 - d1);  // distance to the cell's border
  float n = TileNoise(p.x / 32.0f, p.y / 32.0f, kFloor / 32, 3);
  // At a centre d1 is 0 and the next centre is 64 away, so edge peaks at 32 and its share here at
  // 32 / 40 * 0.5 = 0.4.
  Rgba cell = Mix(Hex(0x1c5fb0), Hex(0x2f7fd8), n * 0.5f + std::min(1.0f, edge / 40.0f) * 0.5f);
  // Brightest 1.5 pixels from the border and gone at 4; on the border itself it is 1 - 1.5 / 2.5 =
  // 0.4.
  float seam = std::min(1.0f, std::max(0.0f, 1.0f - std::abs(edge - 1.5f) / 2.5f));
  return Mix(cell, Hex(0x8fd3ff), seam * 0.6f);
}

// Dusk purple with a grid of glowing dots and a few sparkles (a starry night).
Rgba Night(Vec p) {
  float n = TileNoise(p.x / 64.0f, p.y / 64.0f, kFloor / 64, 11);
  Rgba base = Mix(Hex(0x3b2a78), Hex(0x5a3fa8), n);
  const float cell = 32.0f;
  Vec local{std::fmod(p.x, cell) - cell / 2, std::fmod(p.y, cell) - cell / 2};
  float dot = local.Length();
  // Reaches 0 at 7 pixels from the dot; squaring it below makes the halo fall off faster.
  float glow = std::max(0.0f, 1.0f - dot / 7.0f);
  Rgba c = Mix(base, Hex(0x9775fa), glow * glow * 0.7f);
  // The bright core is full up to 1.6 pixels from the centre and ends at 2.6.
  c = Mix(c, Hex(0xe5dbff), std::min(1.0f, std::max(0.0f, 2.6f - dot)));
  return c;
}

using FloorPaint = Rgba (*)(Vec);

Image Floor(FloorPaint paint) {
  Image img(kFloor, kFloor);
  img.Shade(paint);
  return img;
}

// Layers a shadow, a white plate and the picture. The picture is clipped to a half size of 53
// against the plate's 58, which leaves a white frame 5 pixels wide.
Image FloorIcon(const Image& floor) {
  Image img(128, 128);
  Vec c = img.centre();
  img.Glow(RoundedBox(c + Vec{0, 3}, {56, 56}, 22), Rgba{0, 0, 0, 0.3f}, 6);
  img.Fill(RoundedBox(c, {58, 58}, 24), Hex(0xffffff));
  Image inner(128, 128);
  // The floor at half size, so a few repetitions show.
  inner.Shade([&](Vec p) {
    // The modulo keeps the indices inside the floor whatever its size.
    int x = static_cast<int>(p.x * 2.0f) % floor.width(), y = static_cast<int>(p.y * 2.0f) % floor.height();
    return floor.At(x, y);
  });
  inner.Clip(RoundedBox(c, {53, 53}, 20));
  img.Draw(inner, {0, 0});
  return img;
}

// A 64 × 64 band of red and white diagonal stripes that repeats along x.
Image Border() {
  Image img(64, 64);
  img.Shade([](Vec p) {
    // The stripes repeat every 32 pixels, and the width of 64 holds two periods, so the left and
    // right ends join.
    float stripe = std::fmod(p.x + p.y, 32.0f);
    // 0 within 7.5 of the middle of the period and 1 from 8.5 outwards, so red and white are
    // equally wide with a one-unit blend between them.
    float t = std::min(1.0f, std::max(0.0f, std::abs(stripe - 16.0f) - 7.5f));
    Rgba c = Mix(Hex(0xff3b3b), Hex(0xfff5f5), t);
    float edge = std::min(p.y, 64.0f - p.y);
    // Darkens the two long sides: pure dark red at the rim, a quarter of the stripe colour 3
    // pixels in.
    if (edge < 6.0f) c = Mix(Hex(0x8b1a1a), c, edge / 6.0f * 0.5f);
    return c;
  });
  return img;
}

Image Crown() {
  Image img(128, 96);
  Rgba gold = Hex(0xffc53d), deep = Hex(0xd48806);
  Sdf shape = Polygon({{14, 78}, {10, 26}, {38, 50}, {64, 14}, {90, 50}, {118, 26}, {114, 78}});
  Sdf band = RoundedBox({64, 78}, {52, 9}, 4);
  img.Glow(Union(shape, band), Rgba{0, 0, 0, 0.35f}, 6);
  // The grown shape goes down first; the parts painted over it leave its margin visible as an
  // outline.
  img.Fill(Grow(Union(shape, band), 3), deep);
  img.Fill(shape, Linear({0, 14}, {0, 80}, Hex(0xfff1b8), gold));
  img.Fill(band, Linear({0, 70}, {0, 88}, gold, deep));
  // These are the polygon's three upper points, so they must move with it.
  for (Vec tip : {Vec{10, 26}, Vec{64, 14}, Vec{118, 26}}) img.Fill(Circle(tip, 7), Hex(0xfff1b8));
  const unsigned gems[] = {0xff4d5a, 0x4dabf7, 0x51cf66};
  for (int i = 0; i < 3; ++i) {
    Vec at{34.0f + 30.0f * static_cast<float>(i), 78};
    img.Fill(RegularPolygon(at, 4, 7), Hex(gems[i]));
    img.Fill(Circle(at + Vec{-2, -2}, 2), Rgba{1, 1, 1, 0.8f});
  }
  return img;
}

Image TargetMarker() {
  Image img(128, 128);
  Vec c = img.centre();
  Rgba red = Hex(0xff4d5a);
  img.Glow(Ring(Circle(c, 40), 6), WithAlpha(red, 0.5f), 10);
  img.Fill(Ring(Circle(c, 40), 8), Hex(0xffffff));
  img.Fill(Ring(Circle(c, 40), 4), red);
  for (int i = 0; i < 4; ++i) {
    // The arrows stand 90 degrees apart. d points outwards and n across it; the tip at 30 is
    // nearer the centre than the base at 54, so they point inwards across the circle of radius 40.
    float a = kTau * static_cast<float>(i) / 4.0f;
    Vec d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    Vec tip = c + d * 30.0f;
    Sdf arrow = Polygon({tip, c + d * 54.0f + n * 10.0f, c + d * 54.0f - n * 10.0f});
    img.Fill(Grow(arrow, 2), Hex(0xffffff));
    img.Fill(arrow, red);
  }
  img.Fill(Circle(c, 5), red);
  return img;
}

// A kind without a branch, such as "dot", gets the soft disc at the end.
Image Particle(const std::string& kind) {
  Image img(64, 64);
  Vec c = img.centre();
  Rgba white{1, 1, 1, 1};
  if (kind == "spark") {
    img.Glow(Capsule(c + Vec{-22, 0}, c + Vec{22, 0}, 2), WithAlpha(white, 0.6f), 9);
    img.Fill(Capsule(c + Vec{-22, 0}, c + Vec{22, 0}, 3), white);
  } else if (kind == "ring") {
    img.Glow(Ring(Circle(c, 22), 3), WithAlpha(white, 0.5f), 6);
    img.Fill(Ring(Circle(c, 22), 4), white);
  } else if (kind == "star") {
    img.Glow(Star(c, 4, 26, 6), WithAlpha(white, 0.55f), 8);
    img.Fill(Star(c, 4, 26, 6), white);
  } else if (kind == "smoke") {
    Random random(5);
    for (int i = 0; i < 7; ++i) {
      // Braces fix the order of evaluation: x is drawn before y, then the radius. Another order
      // would give a different puff from the same seed.
      Vec at{random.Range(-9, 9), random.Range(-9, 9)};
      img.Fill(Circle(c + at, random.Range(10, 15)), Rgba{1, 1, 1, 0.22f}, 12.0f);
    }
  } else {
    img.Fill(Circle(c, 18), Radial(c, 24, white, Rgba{1, 1, 1, 0}), 14.0f);
    img.Fill(Circle(c, 9), white, 3.0f);
  }
  return img;
}

}  // namespace

void DrawArena(Output& out) {
  const FloorPaint floors[] = {Meadow, Ocean, Night};
  // The index becomes part of the file names, so reordering the list changes which floor each
  // number means.
  for (int i = 0; i < 3; ++i) {
    Image floor = Floor(floors[i]);
    // 256 pixels at 32 per unit make a floor 8 units wide.
    out.Sprite("floors/floor_" + std::to_string(i) + ".png", floor, {.pixelsPerUnit = 32});
    out.Sprite("floors/floor_" + std::to_string(i) + "_icon.png", FloorIcon(floor));
  }
  out.Sprite("arena/border.png", Border(), {.pixelsPerUnit = 64});
  out.Sprite("arena/crown.png", Crown(), {.pixelsPerUnit = 128});
  out.Sprite("arena/target_marker.png", TargetMarker(), {.pixelsPerUnit = 128});
  for (const char* kind : {"spark", "ring", "star", "smoke", "dot"}) {
    bool round = std::string(kind) == "ring" || std::string(kind) == "dot";
    out.Sprite(std::string("particles/particle_") + kind + ".png", Particle(kind),
               {.pixelsPerUnit = 64, .rotationInvariant = round});
  }
}

}  // namespace gen
