#pragma once
// The Bullet side of a scene's physics world (private to the physics module): keeps one
// record per body and collider, mirrors the components into Bullet before each step and
// the simulation back into the transforms after it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/bullet/BodyStep.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/KinematicSweeps.h"
#include "platform/physics/bullet/LayerRules.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void Add(Collider& collider);
  void Add(Rigidbody& body);
  /// Re-reads whether a registered collider belongs in the simulation.
  void Refresh(Collider& collider);
  /// Takes it out; never walks the hierarchy (it may be half torn down).
  void Remove(Collider& collider);
  void Remove(Rigidbody& body);

  void Step(float dt);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  int colliderCount() const;
  int bodyCount() const;

  void IgnoreLayerCollision(int a, int b, bool ignore) { layers_.Ignore(a, b, ignore); }
  bool LayersTouch(int a, int b) const { return layers_.Touch(a, b); }

  static void AddForce(BodyRecord& body, const Vector3& force, ForceMode mode);

 private:
  void Queue(ColliderRecord& r);
  void Queue(BodyRecord& b);
  void PollCollider(ColliderRecord& r);
  void PollColliders();
  void AddLoose(ColliderRecord& r);
  void RemoveLoose(ColliderRecord& r);
  void PollBodies();
  /// The short path of a body's entry, then the general path's comparisons of the same
  /// body: any field the short path let through unseen stops the program, named.
  bool CrossCheckedPoll(BodyStep& step);
  void PollBody(BodyRecord& b);
  void Unplain(BodyRecord* b) {
    if (b != nullptr) steps_[b->index].StopBeingPlain();
  }
  void Flush();
  void ApplyCollider(ColliderRecord& r);
  void ApplyBody(BodyRecord& b);
  void Attach(ColliderRecord& r, BodyRecord* body);
  BodyRecord* FindBody(const Collider& c);
  void PlaceOwnObject(ColliderRecord& r, bool rebuilt);
  void RemoveOwnObject(ColliderRecord& r);
  void SyncOwnObject(ColliderRecord& r);
  void SyncBody(BodyRecord& b);
  void ReadBack();
  static void ManifoldStarted(btPersistentManifold* const& manifold);
  static void ManifoldEnded(btPersistentManifold* const& manifold);
  btTransform ColliderWorld(const ColliderRecord& r, const Pose& objectPose) const;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  LayerRules layers_;  // also the broadphase's pair filter
  int nextToken_ = kNoOwner + 1;
  btEmptyShape emptyShape_;  // for bodies whose colliders are all triggers or off

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  float dampingStep_ = 0.02f;  // the step length the damping factors were worked out for
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<BodyStep> steps_;  // one per body, at the body's index
  std::vector<ColliderRecord*> loose_;  // colliders on no body: static ones, and new ones
  std::vector<ColliderRecord*> queuedColliders_;
  std::vector<BodyRecord*> queuedBodies_;
  std::vector<std::unique_ptr<btConvexShape>> retiredShapes_;  // freed once bodies let go
  KinematicSweeps sweeps_;
  ContactTracker contacts_;
};

}  // namespace sl
