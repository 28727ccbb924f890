#pragma once
// The two shapes of the planar physics and their exact tests, in the xy plane.
//
// Overlap is strict everywhere: shapes that only touch (a distance equal to the sum
// of the radii, boxes sharing an edge) do not overlap, and a ray that only grazes a
// shape does not hit it.

#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace engine::planar {

enum class ShapeType : uint8_t { Circle, Box };

struct Shape {
  ShapeType type = ShapeType::Circle;
  Vector2 center{0.0f};
  // The radius of a circle in x; the half extents of a box.
  Vector2 extent{0.0f};

  static Shape Circle(Vector2 center, float radius) { return {ShapeType::Circle, center, {radius, radius}}; }
  static Shape Box(Vector2 center, Vector2 halfExtents) { return {ShapeType::Box, center, halfExtents}; }
  float radius() const { return extent.x; }
  Vector2 min() const { return center - extent; }
  Vector2 max() const { return center + extent; }
  friend bool operator==(const Shape&, const Shape&) = default;
};

inline float LengthSquared(Vector2 v) { return v.x * v.x + v.y * v.y; }

inline bool CircleCircle(Vector2 ca, float ra, Vector2 cb, float rb) {
  float sum = ra + rb;
  return LengthSquared(ca - cb) < sum * sum;
}

inline bool CircleBox(Vector2 c, float r, Vector2 boxCenter, Vector2 half) {
  Vector2 d(std::abs(c.x - boxCenter.x), std::abs(c.y - boxCenter.y));
  if (d.x < half.x && d.y < half.y) return true;  // the centre lies inside (also for a point)
  Vector2 outside(std::max(d.x - half.x, 0.0f), std::max(d.y - half.y, 0.0f));
  return LengthSquared(outside) < r * r;
}

inline bool BoxBox(Vector2 ca, Vector2 ha, Vector2 cb, Vector2 hb) {
  return std::abs(ca.x - cb.x) < ha.x + hb.x && std::abs(ca.y - cb.y) < ha.y + hb.y;
}

// The same for shapes given by their parts: whether each is a box, its centre and extent.
inline bool Overlaps(bool boxA, Vector2 ca, Vector2 ea, bool boxB, Vector2 cb, Vector2 eb) {
  if (!boxA) return boxB ? CircleBox(ca, ea.x, cb, eb) : CircleCircle(ca, ea.x, cb, eb.x);
  return boxB ? BoxBox(ca, ea, cb, eb) : CircleBox(cb, eb.x, ca, ea);
}

inline bool Overlaps(const Shape& a, const Shape& b) {
  return Overlaps(a.type == ShapeType::Box, a.center, a.extent, b.type == ShapeType::Box, b.center, b.extent);
}

inline bool Contains(const Shape& s, Vector2 p) {
  Vector2 d = p - s.center;
  if (s.type == ShapeType::Circle) return LengthSquared(d) < s.radius() * s.radius();
  return std::abs(d.x) < s.extent.x && std::abs(d.y) < s.extent.y;
}

struct RayResult {
  float distance = 0.0f;
  Vector2 normal{0.0f};
};

namespace detail {

inline bool RayCircle(Vector2 center, float radius, Vector2 origin, Vector2 direction, float maxDistance,
                      RayResult& out) {
  Vector2 m = origin - center;
  float c = LengthSquared(m) - radius * radius;
  if (c < 0.0f) return false;  // the origin lies inside
  float b = m.x * direction.x + m.y * direction.y;
  if (b > 0.0f) return false;  // outside and pointing away
  float discriminant = b * b - c;
  if (discriminant <= 0.0f) return false;  // misses or only grazes
  float t = std::max(-b - std::sqrt(discriminant), 0.0f);
  if (t > maxDistance) return false;
  out.distance = t;
  Vector2 n = origin + direction * t - center;
  float length = std::sqrt(LengthSquared(n));
  out.normal = length > 0.0f ? n / length : -direction;
  return true;
}

inline bool RayBox(Vector2 center, Vector2 half, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out) {
  Vector2 d = origin - center;
  if (std::abs(d.x) < half.x && std::abs(d.y) < half.y) return false;  // the origin lies inside
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector2 normal(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    float o = d[axis];
    float dir = direction[axis];
    if (dir == 0.0f) {
      if (std::abs(o) >= half[axis]) return false;  // parallel and outside the slab (or on its edge)
      continue;
    }
    float t1 = (-half[axis] - o) / dir;
    float t2 = (half[axis] - o) / dir;
    float sign = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > enter) {
      enter = t1;
      normal = Vector2(0.0f);
      normal[axis] = sign;
    }
    exit = std::min(exit, t2);
  }
  if (!(enter < exit) || enter < 0.0f || enter > maxDistance) return false;
  out.distance = enter;
  out.normal = normal;
  return true;
}

}  // namespace detail

// The entry of a ray (unit direction) into a shape within maxDistance. A shape that
// contains the origin is not hit.
inline bool RayCast(const Shape& s, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out) {
  if (s.type == ShapeType::Circle) return detail::RayCircle(s.center, s.radius(), origin, direction, maxDistance, out);
  return detail::RayBox(s.center, s.extent, origin, direction, maxDistance, out);
}

}  // namespace engine::planar
