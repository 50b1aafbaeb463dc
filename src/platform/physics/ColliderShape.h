#pragma once
// A collider's shape in its object's own axes with the object's world scale applied: what
// the physics world builds its shapes from and what world bounds are computed from.
#include <cstdint>

#include "platform/core/Math.h"

namespace sl {

struct ColliderShape {
  enum class Kind : uint8_t { Sphere, Box, Capsule };

  Kind kind = Kind::Sphere;
  Vector3 halfExtents{0.0f};  // box
  float radius = 0.0f;        // sphere and capsule
  float halfSegment = 0.0f;   // capsule: half the distance between its two cap centres
  int axis = 1;               // capsule: 0 X, 1 Y, 2 Z

  bool operator==(const ColliderShape&) const = default;

  /// Half size of the world-aligned box around the shape turned by `rotation`.
  Vector3 RotatedExtents(const Quaternion& rotation) const;
  /// Smallest half thickness; a move longer than this in one step may pass through things.
  float Thickness() const;
  /// Sizes clamped to small positive numbers; false when something had to be fixed.
  bool Sanitize();
};

}  // namespace sl
