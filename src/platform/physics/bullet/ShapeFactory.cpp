/*
 * Turns a collider's sphere, box or capsule description into a new Bullet convex shape that the
 * caller owns, using the sizes exactly as given.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>

namespace sl {

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Box: {
      const Vector3& h = shape.halfExtents;
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      // Bullet rounds boxes by their margin; keep it well inside small boxes.
      float smallest = std::min({h.x, h.y, h.z});
      // A smallest half extent of 0.1 caps the margin at 0.02; Bullet's box keeps its outer size
      // when the margin changes.
      if (box->getMargin() > smallest * 0.2f) box->setMargin(smallest * 0.2f);
      return box;
    }
    case ColliderShape::Kind::Capsule: {
      // Bullet's capsule height excludes the round caps: halfSegment 0.5 with radius 0.25 passes
      // 1.0, for 1.5 end to end.
      float cylinder = shape.halfSegment * 2.0f;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      // Any axis other than 0 or 2 ends up along Y.
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
  }
  // Reached only when the kind matches no case, so the caller still gets a shape, not null.
  return std::make_unique<btSphereShape>(shape.radius);
}

}  // namespace sl
