#pragma once
// What the step's general path compares of a collider and a body against what the world
// last saw of them, field by field (private to the physics module). The poll acts on the
// answers; the cross-check build names the field when the short path missed one.
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/ObjectPose.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

/// A collider's pose relative to its body's object (its centre offset included).
btTransform RelativeToBody(const ColliderRecord& r);

/// The first field of a collider that differs from what the world last saw (the general
/// path then queues it), or none. A collider out of the simulation only minds the fields
/// that may bring it back.
inline const char* ColliderChange(const ColliderRecord& r) {
  const Collider& c = *r.component;
  const GameObject& go = *r.owner;
  if (c.enabled != r.enabled) return "enabled";
  if (go.destroyed() != r.destroyedSeen) return "destroyed";
  if (go.parent() != r.parentSeen) return "parent";
  if (PhysicsLayer(go.layer) != r.layer) return "layer";
  if (!r.wanted) return nullptr;
  if (c.isTrigger != r.trigger) return "isTrigger";
  if (c.center != r.center) return "center";
  if (!(c.ScaledShape(WorldScale(go)) == r.rawShape)) return "shape";
  if (r.body != nullptr && !r.onBodyObject && !(RelativeToBody(r) == r.localToBody))
    return "offset from its body";
  return nullptr;
}

/// A change that rebuilds the body at the flush, or none.
inline const char* BodyRebuildChange(const BodyRecord& b) {
  if (b.owner->destroyed() != b.destroyedSeen) return "destroyed";
  if (b.component->isKinematic != b.kinematic) return "isKinematic";
  if (PhysicsLayer(b.owner->layer) != b.layer) return "layer";
  return nullptr;
}

/// A change of what ApplyMass and ApplyGravity set, or none.
inline const char* BodyMassChange(const BodyRecord& b) {
  if (b.component->mass != b.mass) return "mass";
  if (b.component->useGravity != b.gravity) return "useGravity";
  return nullptr;
}

/// A change of what ApplyDamping sets, or none.
inline const char* BodyDampingChange(const BodyRecord& b) {
  if (b.component->drag != b.drag) return "drag";
  if (b.component->angularDrag != b.angularDrag) return "angularDrag";
  return nullptr;
}

}  // namespace sl
