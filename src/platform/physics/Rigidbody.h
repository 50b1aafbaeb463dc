#pragma once
// A simulated body. Dynamic bodies are moved by the world and written back into their
// transform after every physics step; kinematic bodies follow their transform (set the
// position and the world works out the rest, contacts and trigger entries included).
// Its colliders are those on its object and on descendants without a body of their own.
#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsLink.h"

namespace sl {

struct BodyRecord;

class Rigidbody : public Component {
  SL_COMPONENT(Rigidbody)
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;  // copies velocity, not the world registration
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = false;
  /// Per step the velocity is divided by (1 + drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;

  /// Force: integrated over the next physics step; Impulse: changes the velocity at once.
  /// Kinematic bodies ignore both.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// World units per second.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  /// Radians per second about world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  /// World position of the body (its object's origin).
  Vector3 position() const;
  /// Puts the body at a world position (through its transform, picked up next step).
  void MovePosition(const Vector3& worldPosition);

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BulletWorld;
  void Join();
  void Leave();
  PhysicsLink<BodyRecord> link_;
  // Kept while the body is out of a world (templates, inactive objects).
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 pendingForce_{0.0f};
};

}  // namespace sl
