#pragma once
// Collects everything a fast kinematic collider passes through in one step: a rocket
// jumping 100 units still enters the pick-ups and hits the planets on its way (private to
// the physics module).
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

#include "platform/physics/bullet/Records.h"

namespace sl {

class SweepHits : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepHits(const ColliderRecord& mover) : mover_(&mover) {}

  /// The colliders met on the way, each with the point where it was met.
  const std::vector<std::pair<const ColliderRecord*, btVector3>>& hits() const { return hits_; }

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override;

 private:
  const ColliderRecord* mover_;
  std::vector<std::pair<const ColliderRecord*, btVector3>> hits_;
};

}  // namespace sl
