#pragma once
// A small anti-aliased rasteriser for the generated art: shapes are signed distance
// functions (negative inside, in pixels), painted with a colour or a gradient and
// composited over the image. Everything is plain arithmetic, so the same program
// writes the same pixels every time.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Vec {
  float x = 0.0f, y = 0.0f;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(float k) const { return {x * k, y * k}; }
  float Length() const { return std::sqrt(x * x + y * y); }
};
inline float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline Vec Rotate(Vec v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Straight-alpha colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Lighter(Rgba c, float amount);  // towards white
Rgba Darker(Rgba c, float amount);   // towards black
Rgba WithAlpha(Rgba c, float a);

using Sdf = std::function<float(Vec)>;
using Paint = std::function<Rgba(Vec)>;

// Distance functions.
Sdf Circle(Vec centre, float radius);
Sdf Ellipse(Vec centre, Vec radii);
Sdf RoundedBox(Vec centre, Vec halfSize, float radius);
Sdf Capsule(Vec a, Vec b, float radius);
Sdf Polygon(std::vector<Vec> points);
Sdf Star(Vec centre, int points, float outer, float inner, float rotation = 0.0f);
Sdf RegularPolygon(Vec centre, int sides, float radius, float rotation = 0.0f);
Sdf Ring(Sdf shape, float thickness);  // a band of `thickness` along the outline
Sdf Grow(Sdf shape, float by);         // negative shrinks
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf shape, Vec by);

// Paints.
Paint Solid(Rgba c);
Paint Linear(Vec from, Vec to, Rgba a, Rgba b);
Paint Radial(Vec centre, float radius, Rgba inner, Rgba outer);

class Image {
 public:
  Image(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  Vec centre() const { return {0.5f * static_cast<float>(w_), 0.5f * static_cast<float>(h_)}; }

  // Paints the inside of `shape`; `softness` widens the anti-aliased edge (a blur).
  void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
  void Fill(const Sdf& shape, Rgba colour, float softness = 1.0f) { Fill(shape, Solid(colour), softness); }
  // A soft glow that fades out over `reach` pixels outside the shape.
  void Glow(const Sdf& shape, Rgba colour, float reach);
  // Paints every pixel (backgrounds, tileable patterns).
  void Shade(const std::function<Rgba(Vec)>& paint);
  // Keeps only what lies inside `shape` (rounded icon tiles).
  void Clip(const Sdf& shape);
  // A copy of the image composited over this one at an offset, alpha-scaled.
  void Draw(const Image& other, Vec at, float opacity = 1.0f);

  Rgba At(int x, int y) const;
  // Writes a PNG; false when it cannot.
  bool Save(const std::string& path) const;

 private:
  void Over(int index, Rgba colour, float coverage);
  int w_, h_;
  std::vector<Rgba> premultiplied_;
};

// A deterministic generator for designer noise.
class Random {
 public:
  explicit Random(unsigned long long seed) : state_(seed) {}
  unsigned long long Next();
  float Value();  // 0..1
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

 private:
  unsigned long long state_;
};

// Value noise that repeats every `period` cells (for tileable floors), 0..1.
float TileNoise(float x, float y, int period, unsigned seed);

}  // namespace gen
