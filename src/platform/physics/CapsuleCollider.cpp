#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ColliderShape CapsuleCollider::ScaledShape(const Vector3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = direction;
  int a = std::clamp(direction, 0, 2);
  // The radius takes the larger of the two scales across the axis.
  float across = std::max(std::abs(s[(a + 1) % 3]), std::abs(s[(a + 2) % 3]));
  shape.radius = radius * across;
  shape.halfSegment = std::max(0.0f, height * std::abs(s[a]) * 0.5f - shape.radius);
  return shape;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  SL_FIELD(radius);
  SL_FIELD(height);
  SL_FIELD(direction);
}

}  // namespace sl
