/*
 * Turns the box's full size into half extents, with absolute values so a mirrored (negative) scale
 * works too.
 */
#include "platform/physics/BoxCollider.h"

namespace sl {

ColliderShape BoxCollider::ScaledShape(const Vector3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.halfExtents = glm::abs(size * s) * 0.5f;
  return shape;
}

void BoxCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  SL_FIELD(size);
}

}  // namespace sl
