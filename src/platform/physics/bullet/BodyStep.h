#pragma once
// A body's entry in the physics step's passes, and the two short paths they take for the
// common body (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ObjectPose.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

/// What the per-step passes read of a body, kept in one array beside the world's body list
/// (at the same index) so that they stream it instead of chasing a body's record and its
/// collider's.
///
/// Short path 1, plain bodies. Most bodies are plain: in the world, dynamic, a root, with
/// one solid collider on their own object and nothing waiting for the flush (every
/// asteroid). The poll checks a plain body's components against the copies kept here and
/// carries over at most its pose; anything else takes the general path through the records.
///
/// Short path 2, kept turns. A ball centred on its body plays the same part in Bullet's
/// simulation however it faces while it does not spin, so the game's turns of it are kept
/// from Bullet (every asteroid turns itself on every step). While a turn is kept, Bullet
/// holds `bulletTurn_` (give or take its own rounding) and the transform's rotation is the
/// game's alone; the write-back then leaves that rotation as the game set it.
///
/// The rule both rest on: every change the general path would see must fail a comparison
/// in Poll() or go through BulletWorld::Queue, which makes the body stop being plain
/// (StopBeingPlain) until Refresh() works the entry out again from its record. A field
/// that the general path reads and Poll() does not compare, or a write to a component
/// that neither is compared nor queues, lets the short path fly on stale copies. The
/// cross-check build (STARLIFT_PHYSICS_CROSSCHECK) holds every short poll against the
/// general path's own comparisons and stops at the first field that differs.
///
/// Every write of the flags and copies below happens in this class, through its named
/// transitions: become plain or stop being plain, keep a turn, hand it back (the general
/// path put the whole pose into Bullet), restore it (the body is no longer a centred ball:
/// Bullet gets the game's rotation), and take a spin (a hit set a kept-turn ball spinning).
class BodyStep {
 public:
  BodyStep(BodyRecord& record, Rigidbody& component, GameObject& owner, btRigidBody& body,
           const Pose& pose)
      : record(&record), component(&component), owner(&owner), body(&body), lastPose_(pose) {}

  // Fixed for the entry's life; the passes ask for what they point at a few entries ahead.
  BodyRecord* record;
  Rigidbody* component;
  GameObject* owner;
  btRigidBody* body;

  /// A plain body's one collider, else none.
  const Collider* collider() const { return collider_; }
  /// The transform pose the body was last put at in Bullet (or written back to).
  const Pose& lastPose() const { return lastPose_; }
  bool plain() const { return plain_; }
  bool turnKept() const { return turnKept_; }
  /// In the world and dynamic: Bullet moves it and the transform follows.
  bool readBack() const { return readBack_; }

  /// The short path of the poll: true when the body was plain, nothing but its pose had
  /// changed and that is now in Bullet (or its turn kept from it); false sends it down the
  /// general path, which also says what is wrong with a pose that is not a number.
  bool Poll();
  /// Works the entry out again from its record, after the general path or a flush.
  void Refresh(const BodyRecord& b);
  /// Its record is about to change (queued, a collider joining or leaving): the general
  /// path until the next Refresh. Its collider is dropped too: it may be on its way out,
  /// and the poll asks ahead for a plain one's.
  void StopBeingPlain() {
    plain_ = false;
    collider_ = nullptr;
  }
  /// The general path put the body at `pose` in Bullet, rotation and all.
  void PlacedAt(const Pose& pose) {
    lastPose_ = pose;
    HandBackTurn();
  }
  /// After Bullet's step, for a body that readBack(): the transform follows Bullet.
  void ReadBack();

 private:
  void KeepTurn(const Pose& pose);
  void HandBackTurn() { turnKept_ = false; }
  void RestoreTurn(const BodyRecord& b);
  void TakeSpin(const Quaternion& bulletNow);

  const Collider* collider_ = nullptr;
  Pose lastPose_;
  // A plain body as the world last saw it: its collider's centre and shape (for a ball,
  // the radius and the scale it was made from, which need no call to compare)...
  Vector3 center_{0.0f};
  ColliderShape shape_;
  const SphereCollider* ball_ = nullptr;  // a ball centred on the body: the body's own shape
  float radius_ = 0.0f;
  Vector3 scale_{1.0f};
  // ...and its body.
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.0f;
  int layer_ = 0;
  bool gravity_ = false;
  bool plain_ = false;
  bool readBack_ = false;
  bool turnKept_ = false;
  Quaternion bulletTurn_ = kIdentity;
};

// The two passes run these for a thousand asteroids a step: here, so they inline there.

inline bool BodyStep::Poll() {
  if (!plain_) return false;
  const GameObject& go = *owner;
  const Rigidbody& rb = *component;
  const Collider& c = *collider_;
  if (go.destroyed() || go.parent() != nullptr || PhysicsLayer(go.layer) != layer_) return false;
  if (!c.enabled || c.isTrigger || c.center != center_) return false;
  if (rb.isKinematic || rb.mass != mass_ || rb.useGravity != gravity_ || rb.drag != drag_ ||
      rb.angularDrag != angularDrag_)
    return false;
  const Transform& t = go.transform();
  if (ball_ != nullptr) {
    if (ball_->radius != radius_ || t.localScale != scale_) return false;
  } else if (!(c.ScaledShape(t.localScale) == shape_)) {
    return false;
  }
  const Pose pose{t.localPosition, t.localRotation};
  if (pose == lastPose_) return true;
  if (!Finite(pose)) return false;
  if (ball_ != nullptr && pose.position == lastPose_.position &&
      body->getAngularVelocity().isZero()) {
    KeepTurn(pose);  // only turned, and a centred ball without spin: Bullet need not hear of it
    return true;
  }
  // Moved by the game: teleport, keeping the velocity.
  PlaceAt(*body, pose.position, pose.rotation);
  PlacedAt(pose);
  return true;
}

inline void BodyStep::KeepTurn(const Pose& pose) {
  if (!turnKept_) bulletTurn_ = lastPose_.rotation;
  turnKept_ = true;
  lastPose_ = pose;
}

inline void BodyStep::ReadBack() {
  const btTransform& t = body->getWorldTransform();
  Vector3 position = FromBt(t.getOrigin());
  GameObject& go = *owner;
  Transform& transform = go.transform();
  if (turnKept_) {  // a plain root: its rotation is the game's
    transform.localPosition = position;
    if (!body->getAngularVelocity().isZero()) TakeSpin(FromBt(t.getRotation()));
    lastPose_ = Pose{position, transform.localRotation};
    return;
  }
  Quaternion rotation = FromBt(t.getRotation());
  if (go.parent() == nullptr) {
    transform.localPosition = position;
    transform.localRotation = rotation;
    lastPose_ = Pose{position, rotation};
  } else {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    lastPose_ = WorldPose(go);
  }
}

// Knocked into a spin in this step: the game's rotation takes Bullet's turn of it, and
// Bullet holds that now (the turn stays kept until the game moves or turns the ball).
inline void BodyStep::TakeSpin(const Quaternion& bulletNow) {
  Transform& transform = owner->transform();
  transform.localRotation =
      glm::normalize(bulletNow * glm::inverse(bulletTurn_) * transform.localRotation);
  bulletTurn_ = bulletNow;
}

}  // namespace sl
