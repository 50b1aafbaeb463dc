#pragma once
// A scene's physics: made on first use by the scene's first collider or body
// (scene.System<PhysicsWorld>()) and emptied with the scene.
//
// Step(dt), run by the engine after FixedUpdate: pushes moved static and kinematic
// colliders in, advances the simulation by dt, writes dynamic bodies back into their
// transforms, then reports the pairs that began touching this step (OnCollisionEnter
// between two solid colliders, OnTriggerEnter when one is a trigger) to both objects, in
// order of the colliders' creation. A pair that stays in touch reports once.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace sl {

class BulletWorld;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Points Engine::physicsStep at the active scene's world (a scene without one skips).
  static void InstallHook();

  /// One physics step of dt game seconds, contact and trigger events included.
  void Step(float dt);

  /// Acceleration of bodies with useGravity (default 0, -9.81, 0).
  Vector3 gravity() const;
  void SetGravity(const Vector3& g);

  /// Colliders on objects of layers `a` and `b` (0 to 31; others count as 0) pass through
  /// each other, with no contacts or trigger events, while `ignore`. Pairs already in touch
  /// stay so until they part. Every layer touches every layer until told otherwise.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// Colliders and bodies taking part in the simulation now.
  int colliderCount() const;
  int bodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  std::unique_ptr<BulletWorld> bullet_;
};

}  // namespace sl
