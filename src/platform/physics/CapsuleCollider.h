#pragma once
#include "platform/physics/Collider.h"

namespace sl {

/// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
  SL_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 X, 1 Y, 2 Z

  ColliderShape ScaledShape(const Vector3& lossyScale) const override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace sl
