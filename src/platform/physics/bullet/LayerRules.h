#pragma once
// Which physics layers pass through each other, and the broadphase's pair filter that
// applies it (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/physics/bullet/Records.h"

namespace sl {

class LayerRules : public btOverlapFilterCallback {
 public:
  LayerRules() { masks_.fill(~0u); }

  void Ignore(int a, int b, bool ignore);
  bool Touch(int a, int b) const {
    return allTouch_ || ((masks_[static_cast<size_t>(PhysicsLayer(a))] >> PhysicsLayer(b)) & 1u);
  }

  /// Groups and masks first, then layers, then a body's own colliders never touch each other.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  /// What the pair filter reads: the layer in user index 2, the owning body's token (or
  /// kNoOwner) in user index 3. Set whenever an object enters the broadphase.
  static void Stamp(btCollisionObject& object, int layer, const BodyRecord* owner) {
    object.setUserIndex2(layer);
    object.setUserIndex3(owner != nullptr ? owner->token : kNoOwner);
  }

 private:
  /// Bit b of entry a: layers a and b touch.
  std::array<uint32_t, 32> masks_;
  bool allTouch_ = true;  // no layer ignores another: nothing to look up
};

}  // namespace sl
