// The collision objects of a world's colliders that are not part of a body's shape: static
// colliders, which follow their transform, and triggers, which ride on their body without
// pushing anything.
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/ObjectPose.h"
#include "platform/physics/bullet/WarnOnce.h"

namespace sl {

// Creates the object on first use, then brings its shape, flags, filter and pose up to date,
// adding it to the world if it is not there.
void BulletWorld::PlaceOwnObject(ColliderRecord& r, bool rebuilt) {
  if (!r.ownObject) {
    r.ownObject = std::make_unique<btCollisionObject>();
    r.ownObject->setUserIndex(kColliderTag);
    r.ownObject->setUserPointer(&r);
  }
  btCollisionObject& object = *r.ownObject;
  int group = kStaticGroup;
  int mask = kDynamicGroup | kKinematicGroup;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  int activation = ISLAND_SLEEPING;
  if (r.body != nullptr) {  // a trigger riding on a body
    group = r.body->kinematic ? kKinematicGroup : kDynamicGroup;
    mask = kAllGroups;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Kept active so Bullet's own refresh of bounding boxes includes it; SyncOwnObject relies on
    // that for triggers on a body.
    activation = DISABLE_DEACTIVATION;
  }
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

  if (r.objectInWorld) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Bullet takes group and mask when an object is added, so a change means removing and adding
    // it again. If a trigger's body turns kinematic, its group goes from 1 to 4 and it re-enters.
    bool same = !rebuilt && object.getCollisionFlags() == flags &&
                proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask;
    if (!same) RemoveOwnObject(r);
  }
  object.setCollisionShape(r.btShape.get());
  object.setCollisionFlags(flags);
  object.forceActivationState(activation);
  Pose pose = WorldPose(r.component->gameObject());
  // On a broken pose the object keeps its earlier transform and lastPose stays as it was.
  if (Finite(pose)) {
    btTransform t = ColliderWorld(r, pose);
    object.setWorldTransform(t);
    object.setInterpolationWorldTransform(t);
    r.lastPose = pose;
  } else {
    WarnOnce(r.warned, *r.component, "has a position or rotation that is not a number");
  }
  // Stamped before the add, because entering the broadphase can already run the pair filter that
  // reads these indices.
  LayerRules::Stamp(object, r.layer, r.body);
  if (!r.objectInWorld) {
    world_.addCollisionObject(&object, group, mask);
    r.objectInWorld = true;
  } else {
    world_.updateSingleAabb(&object);
  }
}

void BulletWorld::RemoveOwnObject(ColliderRecord& r) {
  if (!r.objectInWorld) return;
  world_.removeCollisionObject(r.ownObject.get());
  r.objectInWorld = false;
}

// Needs an earlier PlaceOwnObject, since ownObject is used without a check.
void BulletWorld::SyncOwnObject(ColliderRecord& r) {
  Pose pose = WorldPose(*r.owner);
  // NaN never equals itself, so such a pose gets past this test and reaches the check below.
  if (pose == r.lastPose) return;
  if (!Finite(pose)) {
    WarnOnce(r.warned, *r.component, "has a position or rotation that is not a number");
    return;
  }
  btCollisionObject& object = *r.ownObject;
  btTransform t = ColliderWorld(r, pose);
  // Comes before setWorldTransform, which would overwrite the start of the sweep.
  if (r.body != nullptr && r.body->kinematic &&
      (t.getOrigin() - object.getWorldTransform().getOrigin()).length() > r.shape.Thickness())
    sweeps_.Add(r, object.getWorldTransform(), t);
  object.setWorldTransform(t);
  if (r.body == nullptr) world_.updateSingleAabb(&object);  // moving ones refresh themselves
  r.lastPose = pose;
}

// Scale applies before rotation: centre (1,0,0) at scale 2, turned 90 degrees about z on an object
// at (10,0,0), lands at (10,2,0).
btTransform BulletWorld::ColliderWorld(const ColliderRecord& r, const Pose& objectPose) const {
  const GameObject& go = *r.owner;
  Vector3 offset = objectPose.rotation * (r.component->center * WorldScale(go));
  return MakeBtTransform(objectPose.position + offset, objectPose.rotation);
}

}  // namespace sl
