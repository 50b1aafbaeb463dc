#include "platform/physics/bullet/SweepHits.h"

#include "platform/physics/bullet/BulletWorld.h"

namespace sl {
namespace {

constexpr float kSweepStart = 1e-4f;  // hit fractions up to here are overlaps at the start

}  // namespace

bool SweepHits::needsCollision(btBroadphaseProxy* proxy) const {
  // What pairs with a kinematic body at all, and not the mover's own body.
  if ((proxy->m_collisionFilterMask & kKinematicGroup) == 0 || proxy->m_collisionFilterGroup == 0)
    return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const BodyRecord* moverBody = mover_->body;
  // A solid moves as its body's object; a trigger riding on it as its own.
  const int moverLayer = mover_->inBodyShape && moverBody != nullptr ? moverBody->layer : mover_->layer;
  // The layer and owning body as the pair filter reads them (stamped by BulletWorld::Placed).
  if (!mover_->world->LayersTouch(moverLayer, object->getUserIndex2())) return false;
  const int owner = object->getUserIndex3();
  return owner == kNoOwner || moverBody == nullptr || owner != moverBody->token;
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
