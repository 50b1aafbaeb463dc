#pragma once
// Fast kinematic moves of one step (farther than the collider's thickness), swept through
// the world before Bullet steps, so a 100-unit jump still enters the pick-up and hits the
// planet it passed (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

class KinematicSweeps {
 public:
  void Clear() { sweeps_.clear(); }
  void Add(const ColliderRecord& r, const btTransform& from, const btTransform& to) {
    sweeps_.push_back(Sweep{&r, from, to});
  }
  /// Each solid of a kinematic body that moves farther than its thickness.
  void AddBody(const BodyRecord& b, const btTransform& from, const btTransform& to);
  /// The collider is going away: its sweeps are skipped.
  void Forget(const ColliderRecord& r);
  /// Reports what each sweep passed through as touching in this step.
  void Run(btCollisionWorld& world, ContactTracker& contacts, float dt);

 private:
  struct Sweep {
    const ColliderRecord* collider;
    btTransform from;
    btTransform to;
  };
  std::vector<Sweep> sweeps_;
};

}  // namespace sl
