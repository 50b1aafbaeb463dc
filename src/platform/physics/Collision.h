#pragma once
// What OnCollisionEnter tells each of the two objects about the other.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sl {

struct Collision {
  /// The other object: the one carrying its rigid body, else the one carrying its collider.
  Ref<GameObject> gameObject;
  /// The other body; empty when the other collider is static.
  Ref<Rigidbody> rigidbody;
  /// The other collider.
  Ref<Collider> collider;
  /// A world-space point where the two touch.
  Vector3 point{0.0f};
  /// The other body's velocity minus this one's, as they were before the step.
  Vector3 relativeVelocity{0.0f};
};

}  // namespace sl
