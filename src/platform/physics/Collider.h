#pragma once
// Base of the collider components. A collider belongs to the Rigidbody on its object or on
// its nearest ancestor (one body, several colliders); without one it is static and follows
// its transform on every physics step. Fields may be changed at any time: the world picks
// the changes up at the next physics step. A disabled collider (SetEnabled(false), or
// `enabled` written directly) is out of the world: no contacts, no trigger entries.
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsLink.h"

namespace sl {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;  // the copy is not in any world until it wakes up
  ~Collider() override;

  /// A trigger lets bodies pass and reports OnTriggerEnter; a solid collider makes contacts.
  bool isTrigger = false;
  /// Centre of the shape in the object's local units.
  Vector3 center{0.0f};

  /// World-space box around the shape, following the object's rotation and scale.
  /// Computed from the transform, so it is right even while disabled or inactive.
  Bounds bounds() const;
  /// The body this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;

  /// The shape in the object's axes, scaled by `lossyScale`.
  virtual ColliderShape ScaledShape(const Vector3& lossyScale) const = 0;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BulletWorld;
  void Join();
  void Leave();
  PhysicsLink<ColliderRecord> link_;
};

}  // namespace sl
