#pragma once
// Vector, rotation and colour types shared by the engine and the game.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// 8-bit colour; the game's colours are written this way.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  Vector4 ToVector() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (as game designers expect).
Quaternion Euler(float xDeg, float yDeg, float zDeg);
inline Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
/// Euler angles in degrees (0..360) of a rotation, the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);

inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace sl
