#include "platform/physics/bullet/BodyStep.h"

#include <cstddef>

#include "platform/core/Prefetch.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace sl {

// A few entries ahead, the body pass asks for the first two lines of a plain body's
// Rigidbody and collider (BulletWorld::PollBodies; components start on any 16 bytes):
// Poll() reads the fields up to these. They are not standard-layout classes, but GCC and
// clang lay them out as declared, bases first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kComponentFront = PrefetchedFront(2, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
static_assert(offsetof(Rigidbody, angularDrag) + sizeof(float) <= kComponentFront);
static_assert(offsetof(Collider, center) + sizeof(Vector3) <= kComponentFront);
static_assert(offsetof(SphereCollider, radius) + sizeof(float) <= kComponentFront);
static_assert(offsetof(BoxCollider, size) + sizeof(Vector3) <= kComponentFront);
static_assert(offsetof(CapsuleCollider, height) + sizeof(float) <= kComponentFront);
#pragma GCC diagnostic pop

void BodyStep::Refresh(const BodyRecord& b) {
  readBack_ = b.inWorld && !b.kinematic;
  const ColliderRecord* r = b.firstAttached;
  plain_ = readBack_ && !b.queued && !b.destroyedSeen && b.owner->parent() == nullptr &&
           r != nullptr && r->nextAttached == nullptr && !r->queued && r->wanted &&
           r->inBodyShape && !r->trigger && r->onBodyObject && !r->objectInWorld &&
           r->parentSeen == nullptr && r->layer == b.layer;
  ball_ = nullptr;
  collider_ = nullptr;  // only a plain body's, which the poll asks for ahead
  if (plain_) {
    collider_ = r->component;
    center_ = r->center;
    shape_ = r->rawShape;
    if (IsIdentity(r->localToBody)) ball_ = dynamic_cast<const SphereCollider*>(r->component);
    if (ball_ != nullptr) {
      radius_ = ball_->radius;
      scale_ = b.owner->transform().localScale;
    }
  }
  if (turnKept_ && ball_ == nullptr) RestoreTurn(b);
  if (!plain_) return;
  mass_ = b.mass;
  drag_ = b.drag;
  angularDrag_ = b.angularDrag;
  layer_ = b.layer;
  gravity_ = b.gravity;
}

// What it is now may care how it is turned: Bullet gets the game's rotation back.
void BodyStep::RestoreTurn(const BodyRecord& b) {
  if (b.inWorld) PlaceAt(*body, lastPose_.position, lastPose_.rotation);
  HandBackTurn();
}

}  // namespace sl
