#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kMinSize = 1e-4f;

// Makes a size finite and at least kMinSize; returns false when it had to.
bool Fix(float& v) {
  if (std::isfinite(v) && v >= kMinSize) return true;
  // A negative size keeps its magnitude: -2 becomes 2, while 0, NaN and infinity become kMinSize.
  v = std::isfinite(v) ? std::max(std::abs(v), kMinSize) : kMinSize;
  return false;
}

}  // namespace

Vector3 ColliderShape::RotatedExtents(const Quaternion& rotation) const {
  glm::mat3 m = glm::mat3_cast(rotation);  // columns: the shape's axes in world space
  switch (kind) {
    case Kind::Sphere:
      return Vector3(radius);
    case Kind::Box:
      // Sums each turned half edge's reach per world axis: halves (2, 1, 1) turned 45 degrees
      // about Z give about (2.12, 2.12, 1).
      return glm::abs(m[0]) * halfExtents.x + glm::abs(m[1]) * halfExtents.y +
             glm::abs(m[2]) * halfExtents.z;
    case Kind::Capsule:
      return glm::abs(m[std::clamp(axis, 0, 2)]) * halfSegment + Vector3(radius);
  }
  return Vector3(0.0f);
}

float ColliderShape::Thickness() const {
  if (kind == Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  return radius;
}

bool ColliderShape::Sanitize() {
  bool ok = true;
  switch (kind) {
    case Kind::Sphere:
      ok = Fix(radius);
      break;
    case Kind::Box: {
      // Every axis is fixed, whichever of them was broken.
      const bool x = Fix(halfExtents.x), y = Fix(halfExtents.y), z = Fix(halfExtents.z);
      ok = x && y && z;
      break;
    }
    case Kind::Capsule:
      ok = Fix(radius);
      if (!std::isfinite(halfSegment) || halfSegment < 0.0f) {
        halfSegment = 0.0f;
        ok = false;
      }
      if (axis < 0 || axis > 2) {
        axis = 1;
        ok = false;
      }
      break;
  }
  return ok;
}

}  // namespace sl
