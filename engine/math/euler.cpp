#include <glm/gtc/matrix_access.hpp>

#include "engine/math/math.h"

namespace engine {

Quaternion EulerToQuaternion(const Vector3& degrees) {
  Vector3 r = degrees * Mathf::Deg2Rad;
  Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  // The rightmost factor acts first: z, then x, then y.
  return qy * qx * qz;
}

namespace {

// R = Ry * Rx * Rz; m[column][row].
struct Decomposed {
  glm::mat3 m;
  float at(int row, int column) const { return m[column][row]; }
  explicit Decomposed(const Quaternion& rotation) : m(glm::mat3_cast(glm::normalize(rotation))) {}
  float sinX() const { return Mathf::Clamp(-at(1, 2), -1.0f, 1.0f); }
  // Past this, x is a quarter turn and z is folded into y.
  static bool Locked(float sx) { return std::abs(sx) >= 0.9999f; }
};

// Degrees within [0, 360).
float Wrapped(float degrees) {
  degrees = Mathf::Repeat(degrees, 360.0f);
  return degrees >= 359.9999f ? 0.0f : degrees;
}

}  // namespace

Vector3 QuaternionToEuler(const Quaternion& rotation) {
  const Decomposed d(rotation);
  float sx = d.sinX();
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (!Decomposed::Locked(sx)) {
    y = std::atan2(d.at(0, 2), d.at(2, 2));
    z = std::atan2(d.at(1, 0), d.at(1, 1));
  } else {
    y = std::atan2(-d.at(2, 0), d.at(0, 0));
  }
  Vector3 result = Vector3(x, y, z) * Mathf::Rad2Deg;
  for (int i = 0; i < 3; ++i) result[i] = Wrapped(result[i]);
  return result;
}

float QuaternionToEulerZ(const Quaternion& rotation) {
  const Decomposed d(rotation);
  if (Decomposed::Locked(d.sinX())) return 0.0f;
  return Wrapped(std::atan2(d.at(1, 0), d.at(1, 1)) * Mathf::Rad2Deg);
}

}  // namespace engine
