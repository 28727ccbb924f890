/*
 * Converts between Euler angles in degrees and quaternions, reading the angles back from the
 * rotation matrix.
 */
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

Vector3 QuaternionToEuler(const Quaternion& rotation) {
  // R = Ry * Rx * Rz; m[column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int column) { return m[column][row]; };
  // Rounding can push the sine past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = ±90 degrees, y and z turn about the same axis, so y takes the whole turn and z stays
  // 0.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  Vector3 result = Vector3(x, y, z) * Mathf::Rad2Deg;
  for (int i = 0; i < 3; ++i) {
    result[i] = Mathf::Repeat(result[i], 360.0f);
    // Rounding can wrap -0.00001 to 360 itself.
    if (result[i] >= 359.9999f) result[i] = 0.0f;
  }
  return result;
}

}  // namespace engine
