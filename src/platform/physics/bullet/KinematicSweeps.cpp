/*
 * Collects kinematic moves longer than a collider's thickness, then casts each shape along its
 * path and hands what it met to the contact tracker.
 */
#include "platform/physics/bullet/KinematicSweeps.h"

#include "platform/physics/bullet/SweepHits.h"

namespace sl {

void KinematicSweeps::AddBody(const BodyRecord& b, const btTransform& from, const btTransform& to) {
  float distance = (to.getOrigin() - from.getOrigin()).length();
  // Strictly farther: with a thickness of 2, a move of exactly 2 adds no sweep.
  for (const ColliderRecord* r : b.solids)
    if (distance > r->shape.Thickness()) Add(*r, from * r->localToBody, to * r->localToBody);
}

void KinematicSweeps::Forget(const ColliderRecord& r) {
  for (Sweep& s : sweeps_)
    if (s.collider == &r) s.collider = nullptr;
}

void KinematicSweeps::Run(btCollisionWorld& world, ContactTracker& contacts, float dt) {
  for (const Sweep& sweep : sweeps_) {
    if (sweep.collider == nullptr) continue;
    SweepHits hits(*sweep.collider);
    world.convexSweepTest(sweep.collider->btShape.get(), sweep.from, sweep.to, hits, 0.0f);
    // A 100-unit move with dt 0.02 gives 5000 units per second, so dt must not be zero.
    btVector3 velocity = (sweep.to.getOrigin() - sweep.from.getOrigin()) / dt;
    for (const auto& [other, point] : hits.hits())
      contacts.Swept(*sweep.collider, *other, point, velocity);
  }
}

}  // namespace sl
