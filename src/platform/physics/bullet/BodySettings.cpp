#include "platform/physics/bullet/BodySettings.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/WarnOnce.h"

namespace sl {
namespace {

constexpr float kMinMass = 1e-6f;

// Bullet damps by (1 - d)^dt per step; we want the velocity divided by (1 + drag * dt).
float BulletDamping(float drag, float dt) {
  if (!(drag > 0.0f) || !std::isfinite(drag) || !(dt > 0.0f)) return 0.0f;
  float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

float SafeMass(float mass) {
  if (std::isfinite(mass) && mass >= kMinMass) return mass;
  return std::isfinite(mass) && mass > 0.0f ? kMinMass : 1.0f;
}

void ApplyMass(BodyRecord& b) {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  b.mass = rb.mass;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // and not static, so it stays awake
    body.setCcdMotionThreshold(0.0f);
  } else {
    float mass = SafeMass(rb.mass);
    if (mass != rb.mass) WarnOnce(b.warned, rb, "has a mass that is not a positive number");
    btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass);
    float thinnest = 0.0f;
    if (!b.solids.empty()) {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      thinnest = b.solids.front()->shape.Thickness();
      for (const ColliderRecord* r : b.solids) thinnest = std::min(thinnest, r->shape.Thickness());
    }
    body.setMassProps(mass, inertia);
    // A body that moves more than its own thickness in a step is swept, so a fast
    // asteroid cannot jump over the rocket.
    body.setCcdMotionThreshold(thinnest);
    body.setCcdSweptSphereRadius(thinnest * 0.9f);
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
}

void ApplyDamping(BodyRecord& b, float step) {
  const Rigidbody& rb = *b.component;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.body->setDamping(BulletDamping(rb.drag, step), BulletDamping(rb.angularDrag, step));
}

void ApplyGravity(BodyRecord& b, const Vector3& gravity) {
  b.gravity = b.component->useGravity;
  b.body->setGravity(b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
}

}  // namespace sl
