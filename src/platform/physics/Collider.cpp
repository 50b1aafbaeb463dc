/*
 * Registers a collider with its scene's physics world on waking or enabling, and withdraws it on
 * disabling, destruction or deletion. The link's record tells the two states apart, so Join and
 * Leave may be called repeatedly. Bounds are computed from the transform alone.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace sl {

Collider::~Collider() { Leave(); }

void Collider::Reflect(FieldVisitor& v) {
  SL_FIELD(isTrigger);
  SL_FIELD(center);
}

void Collider::Awake() { Join(); }
void Collider::OnEnable() { Join(); }
void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::Join() {
  if (scene().dormant()) return;  // templates never simulate
  // Awake and OnEnable can both arrive; a second Add would make a duplicate record.
  if (link_.record != nullptr) {
    link_.record->world->Refresh(*this);
    return;
  }
  scene().System<PhysicsWorld>().bullet_->Add(*this);
}

void Collider::Leave() {
  if (link_.record != nullptr) link_.record->world->Remove(*this);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  Quaternion rotation = t.rotation();
  ColliderShape shape = ScaledShape(scale);
  shape.Sanitize();
  // The centre is scaled before it is turned, because it is given in local units.
  Vector3 worldCenter = t.position() + rotation * (center * scale);
  return Bounds{worldCenter, shape.RotatedExtents(rotation) * 2.0f};
}

Rigidbody* Collider::attachedRigidbody() const {
  // After a reparent this stays the old body until the next step regroups colliders.
  if (link_.record != nullptr)
    return link_.record->body ? link_.record->body->component : nullptr;
  return gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace sl
