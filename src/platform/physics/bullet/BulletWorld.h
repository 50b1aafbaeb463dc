#pragma once
// The Bullet side of a scene's physics world (private to the physics module): keeps one
// record per body and collider, mirrors the components into Bullet before each step and
// the simulation back into the transforms after it.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/bullet/ContactTracker.h"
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

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersTouch(int a, int b) const {
    return allLayersTouch_ || ((layerMasks_[static_cast<size_t>(PhysicsLayer(a))] >> PhysicsLayer(b)) & 1u);
  }

  static void AddForce(BodyRecord& body, const Vector3& force, ForceMode mode);
  /// A usable dynamic mass: tiny or broken masses become small or 1.
  static float SafeMass(float mass);

 private:
  struct Sweep {
    const ColliderRecord* collider;
    btTransform from;
    btTransform to;
  };

  void Queue(ColliderRecord& r);
  void Queue(BodyRecord& b);
  void PollCollider(ColliderRecord& r);
  void PollColliders();
  void AddLoose(ColliderRecord& r);
  void RemoveLoose(ColliderRecord& r);
  void PollBodies();
  bool PollPlain(BodyStep& s);
  void PollBody(BodyRecord& b);
  /// Works out the body's step entry again from its record.
  void RefreshStep(BodyRecord& b);
  /// Its entry no longer matches its record until the next refresh. Its collider is
  /// dropped too: it may be on its way out, and the poll asks ahead for a plain one's.
  void Unplain(BodyRecord* b) {
    if (b == nullptr) return;
    steps_[b->index].plain = false;
    steps_[b->index].collider = nullptr;
  }
  void Flush();
  void ApplyCollider(ColliderRecord& r);
  void ApplyBody(BodyRecord& b);
  void ApplyMass(BodyRecord& b);
  void ApplyDamping(BodyRecord& b);
  void ApplyGravity(BodyRecord& b);
  void Attach(ColliderRecord& r, BodyRecord* body);
  BodyRecord* FindBody(const Collider& c);
  void PlaceOwnObject(ColliderRecord& r, bool rebuilt);
  void RemoveOwnObject(ColliderRecord& r);
  void SyncOwnObject(ColliderRecord& r);
  void SyncBody(BodyRecord& b);
  void SweepKinematic(const BodyRecord& b, const btTransform& from, const btTransform& to);
  void ReadBack();
  void RunSweeps(float dt);
  static void ManifoldStarted(btPersistentManifold* const& manifold);
  static void ManifoldEnded(btPersistentManifold* const& manifold);
  static void WarnOnce(bool& warned, const Component& c, const char* what);
  btTransform ColliderWorld(const ColliderRecord& r, const Pose& objectPose) const;
  btTransform RelativeToBody(const ColliderRecord& r) const;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  /// Bit b of entry a: layers a and b touch.
  std::array<uint32_t, 32> layerMasks_;
  bool allLayersTouch_ = true;  // no layer ignores another: nothing to look up
  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const BulletWorld& w) : world(&w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    const BulletWorld* world;
  } filter_{*this};
  /// What the pair filter reads: the layer in user index 2, the owning body's token (or
  /// kNoOwner) in user index 3. Set whenever an object enters the broadphase.
  static void Placed(btCollisionObject& object, int layer, const BodyRecord* owner);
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
  std::vector<Sweep> sweeps_;
  ContactTracker contacts_;
};

}  // namespace sl
