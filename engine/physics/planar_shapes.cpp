/*
 * Finds where a ray enters a circle or an axis-aligned box. RayCast picks the solver by shape
 * type, and the solver writes the distance and outward normal only on a hit, so a miss leaves the
 * result untouched.
 */
#include "engine/physics/planar_shapes.h"

#include <limits>

namespace engine::planar {
namespace {

// Solves t*t + 2bt + c = 0, which holds only for a unit direction. From (0,0) along +x to a radius
// 1 circle at (5,0): b = -5, c = 24, discriminant 1, t = 4.
bool RayCircle(Vector2 center, float radius, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out) {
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

// Intersects the ray's intervals within the x and y slabs: the latest entry gives the distance and
// normal, the earliest exit bounds it.
bool RayBox(Vector2 center, Vector2 half, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out) {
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
    // Travelling towards negative, the ray enters by the high face, so the normal turns positive.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // On a tie at a corner the x normal stays.
    if (t1 > enter) {
      enter = t1;
      normal = Vector2(0.0f);
      normal[axis] = sign;
    }
    exit = std::min(exit, t2);
  }
  // Equal enter and exit means a corner is only grazed.
  if (!(enter < exit) || enter < 0.0f || enter > maxDistance) return false;
  out.distance = enter;
  out.normal = normal;
  return true;
}

}  // namespace

bool RayCast(const Shape& s, Vector2 origin, Vector2 direction, float maxDistance, RayResult& out) {
  if (s.type == ShapeType::Circle) return RayCircle(s.center, s.radius(), origin, direction, maxDistance, out);
  return RayBox(s.center, s.extent, origin, direction, maxDistance, out);
}

}  // namespace engine::planar
