#include "platform/physics/bullet/LayerRules.h"

#include <algorithm>

namespace sl {

void LayerRules::Ignore(int a, int b, bool ignore) {
  const auto la = static_cast<size_t>(PhysicsLayer(a)), lb = static_cast<size_t>(PhysicsLayer(b));
  if (ignore) {
    masks_[la] &= ~(1u << lb);
    masks_[lb] &= ~(1u << la);
  } else {
    masks_[la] |= 1u << lb;
    masks_[lb] |= 1u << la;
  }
  allTouch_ = std::all_of(masks_.begin(), masks_.end(), [](uint32_t m) { return m == ~0u; });
}

bool LayerRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
    return false;
  // Read from the objects themselves (see Stamp): this runs for every candidate pair of a
  // thousand moving asteroids, and a look into the records would cost a load each time.
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Layers that pass through each other never become a pair: no contact work at all.
  if (!allTouch_ && !Touch(objectA->getUserIndex2(), objectB->getUserIndex2())) return false;
  // A body's own colliders never touch each other.
  const int ownerA = objectA->getUserIndex3();
  return ownerA == kNoOwner || ownerA != objectB->getUserIndex3();
}

}  // namespace sl
