#pragma once
// Vector types and the scalar helpers the game code uses. Angles in the game's
// interface are degrees; Euler angles follow the engine convention of applying
// z first, then x, then y.

// The build defines GLM_FORCE_XYZW_ONLY for every file: vectors without the
// colour and texture names of their components.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// v wrapped into [0, length).
inline float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
// The shortest signed difference from `current` to `target`, in degrees within [-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8.0f);
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion EulerToQuaternion(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return EulerToQuaternion(Vector3(x, y, z)); }
// Euler angles in degrees, each within [0, 360).
Vector3 QuaternionToEuler(const Quaternion& rotation);
// Its z alone, without working out the other two.
float QuaternionToEulerZ(const Quaternion& rotation);
// A rotation of `degrees` about the z axis, the only rotation the planar game uses.
inline Quaternion RotationZ(float degrees) { return Euler(0.0f, 0.0f, degrees); }

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 delta = target - current;
  float length = glm::length(delta);
  if (length <= maxDelta || length == 0.0f) return target;
  return current + delta / length * maxDelta;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector3 Normalized(const Vector3& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector2(0.0f);
}
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
