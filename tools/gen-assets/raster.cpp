#include "raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace gen {
namespace {
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

Rgba Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}
Rgba Mix(Rgba a, Rgba b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Lighter(Rgba c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
Rgba Darker(Rgba c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Sdf Circle(Vec c, float r) {
  return [=](Vec p) { return (p - c).Length() - r; };
}

Sdf Ellipse(Vec c, Vec radii) {
  // A scaled circle: exact enough for anti-aliasing at these sizes.
  float k = std::min(radii.x, radii.y);
  return [=](Vec p) {
    Vec q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    return (q.Length() - 1.0f) * k;
  };
}

Sdf RoundedBox(Vec c, Vec half, float radius) {
  return [=](Vec p) {
    Vec d{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    Vec outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
  };
}

Sdf Capsule(Vec a, Vec b, float radius) {
  return [=](Vec p) {
    Vec pa = p - a, ba = b - a;
    float h = Clamp01(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)));
    return (pa - ba * h).Length() - radius;
  };
}

Sdf Polygon(std::vector<Vec> v) {
  return [v](Vec p) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      Vec e = v[j] - v[i], w = p - v[i];
      float h = Clamp01(Dot(w, e) / std::max(1e-6f, Dot(e, e)));
      best = std::min(best, (w - e * h).Length());
      bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
      if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Sdf Star(Vec c, int points, float outer, float inner, float rotation) {
  std::vector<Vec> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = rotation - 1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return Polygon(v);
}

Sdf RegularPolygon(Vec c, int sides, float radius, float rotation) {
  std::vector<Vec> v;
  for (int i = 0; i < sides; ++i) {
    float a = rotation - 1.5707963f + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    v.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return Polygon(v);
}

Sdf Ring(Sdf s, float thickness) {
  return [=](Vec p) { return std::abs(s(p)) - 0.5f * thickness; };
}
Sdf Grow(Sdf s, float by) {
  return [=](Vec p) { return s(p) - by; };
}
Sdf Union(Sdf a, Sdf b) {
  return [=](Vec p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](Vec p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vec p) { return std::max(a(p), b(p)); };
}
Sdf Offset(Sdf s, Vec by) {
  return [=](Vec p) { return s(p - by); };
}

Paint Solid(Rgba c) {
  return [=](Vec) { return c; };
}
Paint Linear(Vec from, Vec to, Rgba a, Rgba b) {
  Vec d = to - from;
  float length2 = std::max(1e-6f, Dot(d, d));
  return [=](Vec p) { return Mix(a, b, Dot(p - from, d) / length2); };
}
Paint Radial(Vec c, float radius, Rgba inner, Rgba outer) {
  return [=](Vec p) { return Mix(inner, outer, (p - c).Length() / radius); };
}

Image::Image(int width, int height)
    : w_(width), h_(height), premultiplied_(static_cast<size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void Image::Over(int index, Rgba c, float coverage) {
  float a = Clamp01(c.a * coverage);
  if (a <= 0.0f) return;
  Rgba& d = premultiplied_[static_cast<size_t>(index)];
  d.r = c.r * a + d.r * (1.0f - a);
  d.g = c.g * a + d.g * (1.0f - a);
  d.b = c.b * a + d.b * (1.0f - a);
  d.a = a + d.a * (1.0f - a);
}

void Image::Fill(const Sdf& shape, const Paint& paint, float softness) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = shape(p);
      float coverage = Clamp01(0.5f - d / softness);
      if (coverage > 0.0f) Over(y * w_ + x, paint(p), coverage);
    }
}

void Image::Glow(const Sdf& shape, Rgba colour, float reach) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = std::max(0.0f, shape(p));
      float t = Clamp01(1.0f - d / reach);
      if (t > 0.0f) Over(y * w_ + x, colour, t * t * t);
    }
}

void Image::Shade(const std::function<Rgba(Vec)>& paint) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      Over(y * w_ + x, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.0f);
}

void Image::Clip(const Sdf& shape) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float coverage = Clamp01(0.5f - shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
      Rgba& d = premultiplied_[static_cast<size_t>(y * w_ + x)];
      d = {d.r * coverage, d.g * coverage, d.b * coverage, d.a * coverage};
    }
}

void Image::Draw(const Image& other, Vec at, float opacity) {
  for (int y = 0; y < other.h_; ++y)
    for (int x = 0; x < other.w_; ++x) {
      int tx = x + static_cast<int>(at.x), ty = y + static_cast<int>(at.y);
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      Rgba s = other.At(x, y);
      Over(ty * w_ + tx, s, opacity);
    }
}

Rgba Image::At(int x, int y) const {
  const Rgba& p = premultiplied_[static_cast<size_t>(y * w_ + x)];
  if (p.a <= 0.0f) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

bool Image::Save(const std::string& path) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  auto byte = [](float v) { return static_cast<Uint32>(Clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < h_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w_; ++x) {
      Rgba c = At(x, y);
      row[x] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

unsigned long long Random::Next() {
  // splitmix64
  unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float TileNoise(float x, float y, int period, unsigned seed) {
  auto lattice = [&](int ix, int iy) {
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    unsigned h = static_cast<unsigned>(ix) * 374761393u + static_cast<unsigned>(iy) * 668265263u + seed * 2654435761u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(x0, y0), b = lattice(x0 + 1, y0), c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace gen
