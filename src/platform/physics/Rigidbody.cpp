/*
 * Gives a game object a simulated body whose state lives in one of two places. While `link_` holds
 * a record, velocities and forces go straight to the Bullet body; otherwise they go to this
 * component's own fields. Position takes neither route: it is read from and written to the
 * transform.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodySettings.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace sl {
namespace {

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::Reflect(FieldVisitor& v) {
  SL_FIELD(mass);
  SL_FIELD(isKinematic);
  SL_FIELD(useGravity);
  SL_FIELD(drag);
  SL_FIELD(angularDrag);
}

void Rigidbody::Awake() { Join(); }
void Rigidbody::OnEnable() { Join(); }
void Rigidbody::OnDisable() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }

// Awake and OnEnable both come here, so an existing record makes the second call a no-op. A
// dormant scene is refused before System is asked for its physics world.
void Rigidbody::Join() {
  if (link_.record != nullptr || scene().dormant()) return;
  scene().System<PhysicsWorld>().bullet_->Add(*this);
}

void Rigidbody::Leave() {
  if (link_.record != nullptr) link_.record->world->Remove(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Warning("Physics: ignored a force that is not a number on '" + gameObject().path() + "'");
    return;
  }
  if (link_.record != nullptr) {
    BulletWorld::AddForce(*link_.record, force, mode);
  } else if (!isKinematic) {
    // Out of a world an impulse changes the kept velocity at once: 4 along X on mass 2 adds 2.
    // SafeMass keeps the divisor positive, so mass 0 divides by 1. Plain forces have no step to
    // act over yet, so they add up.
    if (mode == ForceMode::Impulse)
      velocity_ += force / SafeMass(mass);
    else
      pendingForce_ += force;
  }
}

Vector3 Rigidbody::velocity() const {
  return link_.record ? FromBt(link_.record->body->getLinearVelocity()) : velocity_;
}

// A value that is not finite is dropped without a warning, leaving the old velocity.
void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) return;
  if (link_.record)
    link_.record->body->setLinearVelocity(ToBt(v));
  else
    velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  return link_.record ? FromBt(link_.record->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) return;
  if (link_.record)
    link_.record->body->setAngularVelocity(ToBt(w));
  else
    angularVelocity_ = w;
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::MovePosition(const Vector3& worldPosition) {
  if (Finite(worldPosition)) transform().SetPosition(worldPosition);
}

}  // namespace sl
