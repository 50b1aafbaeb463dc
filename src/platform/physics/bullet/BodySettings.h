#pragma once
// A Rigidbody's settings as Bullet takes them: mass and inertia, damping, gravity
// (private to the physics module). Each also records what it applied, for the poll to
// compare against.
#include "platform/core/Math.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

/// A usable dynamic mass: tiny or broken masses become small or 1.
float SafeMass(float mass);
/// Mass, inertia from the body's solid colliders, the kinematic flag and the sweep
/// threshold of a fast body.
void ApplyMass(BodyRecord& b);
/// Drag and angular drag for steps of `step` seconds.
void ApplyDamping(BodyRecord& b, float step);
void ApplyGravity(BodyRecord& b, const Vector3& gravity);

}  // namespace sl
