/*
 * Scales the radius by the largest absolute axis scale: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ColliderShape SphereCollider::ScaledShape(const Vector3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  return shape;
}

void SphereCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  SL_FIELD(radius);
}

}  // namespace sl
