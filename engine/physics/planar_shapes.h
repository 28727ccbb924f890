#pragma once
// The two shapes of the planar physics and their exact tests, in the xy plane.
//
// Overlap is strict everywhere: shapes that only touch (a distance equal to the sum
// of the radii, boxes sharing an edge) do not overlap, and a ray that only grazes a
// shape does not hit it.

#include <cmath>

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

// The entry of a ray (unit direction) into a shape within maxDistance. A shape that
// contains the origin is not hit.
bool RayCast(const Shape& s, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out);

}  // namespace engine::planar
