#pragma once
#include "platform/physics/Collider.h"

namespace sl {

/// A box of `size` local units, centred on `center`.
class BoxCollider : public Collider {
  SL_COMPONENT(BoxCollider)
 public:
  Vector3 size{1.0f};

  ColliderShape ScaledShape(const Vector3& lossyScale) const override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace sl
