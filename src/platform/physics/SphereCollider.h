#pragma once
#include "platform/physics/Collider.h"

namespace sl {

/// A ball; under non-uniform scale it takes the largest axis, so it stays a ball.
class SphereCollider : public Collider {
  SL_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ColliderShape ScaledShape(const Vector3& lossyScale) const override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace sl
