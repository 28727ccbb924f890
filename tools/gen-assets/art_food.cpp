// Food: eight shapes in eight colours, each with a rim and a halo so that it stands
// out on every floor (the big size is the same sprite scaled), and the icons of the
// four food skins.

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "output.h"

namespace gen {
namespace {

constexpr int kFood = 64;

Sdf Heart(Vec c, float size) {
  Sdf lobes = Union(Circle(c + Vec{-size * 0.5f, -size * 0.2f}, size * 0.55f),
                    Circle(c + Vec{size * 0.5f, -size * 0.2f}, size * 0.55f));
  Sdf point = Polygon({c + Vec{-size * 1.02f, -size * 0.02f}, c + Vec{size * 1.02f, -size * 0.02f},
                       c + Vec{0, size * 1.05f}});
  return Union(lobes, point);
}

// Shape k of the food list, centred at `c` with a radius of about `r`.
Sdf FoodShape(int k, Vec c, float r) {
  switch (k) {
    case 0: return Circle(c, r);
    case 1: return Grow(Star(c, 5, r * 1.15f, r * 0.55f), -1.0f);
    case 2: return Grow(RegularPolygon(c, 6, r * 1.02f), -2.0f);
    case 3: return Grow(Polygon({c + Vec{0, -r * 1.15f}, c + Vec{r * 0.9f, 0}, c + Vec{0, r * 1.15f}, c + Vec{-r * 0.9f, 0}}), -1.0f);
    case 4: return Heart(c + Vec{0, -r * 0.1f}, r * 0.8f);
    case 5: return RoundedBox(c, {r * 0.85f, r * 0.85f}, r * 0.35f);
    case 6: return Grow(RegularPolygon(c + Vec{0, r * 0.15f}, 3, r * 1.15f), -3.0f);
    default: return Ring(Circle(c, r * 0.72f), r * 0.55f);
  }
}

const unsigned kFoodColours[] = {0xff4d5a, 0xffd93d, 0x3ddc84, 0x2ec4f1, 0xff6fb5, 0xff9f1c, 0xa55eea, 0x4de8e0};

// A food as a skin's icon shows it.
void IconFood(Image& img, int k, Vec c, float r, Rgba colour) {
  Sdf shape = FoodShape(k, c, r);
  img.Fill(Grow(shape, 1.5f), Darker(colour, 0.3f));
  img.Fill(shape, Radial(c + Vec{-r * 0.35f, -r * 0.4f}, r * 1.7f, Lighter(colour, 0.55f), colour));
  img.Fill(Intersect(shape, Ellipse(c + Vec{-r * 0.3f, -r * 0.45f}, {r * 0.45f, r * 0.25f})), Rgba{1, 1, 1, 0.55f}, 2.0f);
}

// A food as the arena draws it: larger in its sprite than on an icon, with a dark rim
// that holds it against light floors and a bright halo that lifts it off dark ones.
// The first food is drawn in white, since the arena tints it with the skin's colours.
void ArenaFood(Image& img, int k) {
  const Vec c = img.centre();
  const float r = 23;
  const Rgba colour = k == 0 ? Hex(0xf4f4f4) : Hex(kFoodColours[k]);
  Sdf shape = FoodShape(k, c, r);
  const Rgba halo = Lighter(colour, 0.5f);
  img.Glow(shape, halo, 0.5f * static_cast<float>(kFood) - r);
  img.Fill(Grow(shape, 4.5f), WithAlpha(halo, 0.6f), 3.0f);
  img.Fill(Grow(shape, 2.0f), Darker(colour, 0.62f));
  img.Fill(shape, Radial(c + Vec{-r * 0.35f, -r * 0.4f}, r * 1.8f, Lighter(colour, 0.8f), Darker(colour, 0.25f)));
  img.Fill(Intersect(shape, Ellipse(c + Vec{-r * 0.3f, -r * 0.45f}, {r * 0.45f, r * 0.25f})), Rgba{1, 1, 1, 0.75f}, 2.0f);
}

Image Tile(unsigned top, unsigned bottom) {
  Image img(128, 128);
  Vec c = img.centre();
  img.Glow(RoundedBox(c + Vec{0, 3}, {56, 56}, 22), Rgba{0, 0, 0, 0.3f}, 6);
  img.Fill(RoundedBox(c, {58, 58}, 24), Hex(0xffffff));
  img.Fill(RoundedBox(c, {53, 53}, 20), Linear({0, 10}, {0, 118}, Hex(top), Hex(bottom)));
  return img;
}

// A food skin's icon: a tile in two tints with three foods of the skin on it.
struct Heap {
  unsigned top, bottom;
  int shapes[3];
  unsigned colours[3];
};
const Heap kHeaps[] = {
    {0x3a86ff, 0x2449b8, {0, 0, 0}, {0xff4d5a, 0xffd93d, 0x3ddc84}},  // classic orbs
    {0xff8fab, 0xd6336c, {1, 1, 1}, {0xffd93d, 0xffffff, 0xff9f1c}},  // candy stars
    {0x38d9a9, 0x087f5b, {2, 3, 2}, {0x2ec4f1, 0xa55eea, 0xff6fb5}},  // gems
    {0xffa94d, 0xe8590c, {4, 4, 4}, {0xff4d5a, 0xff6fb5, 0xffffff}},  // hearts
};

}  // namespace

void DrawFood(Output& out) {
  for (int k = 0; k < 8; ++k) {
    Image img(kFood, kFood);
    ArenaFood(img, k);
    bool round = k == 0 || k == 7;  // the ball and the ring look the same when turned
    out.Sprite("food/food_" + std::to_string(k) + ".png", img, {.pixelsPerUnit = kFood, .rotationInvariant = round});
  }
  // The four food skins' icons: a little heap of each skin's look.
  for (int i = 0; i < 4; ++i) {
    const Heap& heap = kHeaps[i];
    Image img = Tile(heap.top, heap.bottom);
    const Vec at[] = {{44, 78}, {84, 78}, {64, 46}};
    for (int j = 0; j < 3; ++j) IconFood(img, heap.shapes[j], at[j], 17, Hex(heap.colours[j]));
    out.Sprite("food/food_skin_" + std::to_string(i) + "_icon.png", img);
  }
}

std::vector<std::set<int>> FoodSkinIconShapes() {
  std::vector<std::set<int>> shapes;
  for (const Heap& heap : kHeaps) shapes.emplace_back(std::begin(heap.shapes), std::end(heap.shapes));
  return shapes;
}

}  // namespace gen
