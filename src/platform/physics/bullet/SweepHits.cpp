#include "platform/physics/bullet/SweepHits.h"

namespace sl {
namespace {

constexpr float kSweepStart = 1e-4f;  // hit fractions up to here are overlaps at the start

}  // namespace

bool SweepHits::needsCollision(btBroadphaseProxy* proxy) const {
  // What pairs with a kinematic body at all, and not the mover's own body.
  if ((proxy->m_collisionFilterMask & kKinematicGroup) == 0 || proxy->m_collisionFilterGroup == 0)
    return false;
  const BodyRecord* owner = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return owner == nullptr || owner != mover_->body;
}

btScalar SweepHits::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) {
  // Something it starts inside was touching last step already; counting it again would
  // hide the mover leaving it.
  if (result.m_hitFraction <= kSweepStart) return m_closestHitFraction;
  int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  const ColliderRecord* other = ColliderOf(result.m_hitCollisionObject, child);
  if (other != nullptr && other != mover_) hits_.emplace_back(other, result.m_hitPointLocal);
  return m_closestHitFraction;  // unchanged: keep collecting every hit along the way
}

}  // namespace sl
