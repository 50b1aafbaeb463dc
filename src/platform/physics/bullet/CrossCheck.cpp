// The cross-check build's poll (STARLIFT_PHYSICS_CROSSCHECK): the short path of a body's
// entry, then everything the general path would have seen of the same body. A short path
// that let a change through unseen flies on stale copies; here that stops the program at
// once, naming the body and the field, instead of showing up as a replay that drifts.
#include <cstdio>
#include <cstdlib>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/RecordChanges.h"

namespace sl {
namespace {

[[noreturn]] void Differs(const BodyRecord& b, const char* what) {
  std::fprintf(stderr, "Physics cross-check: the short path of body '%s' missed what the general path sees: %s\n",
               b.owner->path().c_str(), what);
  std::abort();
}

}  // namespace

bool BulletWorld::CrossCheckedPoll(BodyStep& step) {
  const Pose before = step.lastPose();
  if (!step.Poll()) return false;
  const BodyRecord& b = *step.record;
  const ColliderRecord* r = b.firstAttached;
  if (r == nullptr || r->nextAttached != nullptr) Differs(b, "colliders (not exactly one)");
  if (b.queued || r->queued) Differs(b, "queued for the flush");
  if (const char* field = ColliderChange(*r)) Differs(b, field);
  if (const char* field = BodyRebuildChange(b)) Differs(b, field);
  if (const char* field = BodyMassChange(b)) Differs(b, field);
  if (const char* field = BodyDampingChange(b)) Differs(b, field);

  // The pose: the general path puts a moved body at its pose, both transforms.
  const Pose pose = WorldPose(*b.owner);
  if (pose == before) return true;
  const btRigidBody& body = *b.body;
  if (FromBt(body.getWorldTransform().getOrigin()) != pose.position) Differs(b, "position");
  if (!step.turnKept()) {
    const btTransform wanted = MakeBtTransform(pose.position, pose.rotation);
    if (!(body.getWorldTransform() == wanted) || !(body.getInterpolationWorldTransform() == wanted))
      Differs(b, "rotation");
    return true;
  }
  // A kept turn is sound only for a ball centred on its body that does not spin.
  if (r->shape.kind != ColliderShape::Kind::Sphere || !IsIdentity(r->localToBody))
    Differs(b, "rotation (kept from Bullet for a shape whose turn matters)");
  if (!body.getAngularVelocity().isZero()) Differs(b, "rotation (kept from Bullet while it spins)");
  return true;
}

}  // namespace sl
