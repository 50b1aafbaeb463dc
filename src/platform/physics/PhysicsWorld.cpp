/*
 * Forwards a scene's physics calls to the Bullet world it owns, which keeps Bullet types out of
 * the public header.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace sl {

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : bullet_(std::make_unique<BulletWorld>()) {}

// Defined here because unique_ptr needs the complete BulletWorld to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::InstallHook() {
  Engine::physicsStep = [](Scene& scene, float dt) {
    // Looks the world up without creating one, so stepping a scene with no physics costs nothing
    // more.
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) world->Step(dt);
  };
}

void PhysicsWorld::Step(float dt) { bullet_->Step(dt); }
Vector3 PhysicsWorld::gravity() const { return bullet_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& g) { bullet_->SetGravity(g); }
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  bullet_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // The world answers whether layers touch, hence the inversion.
  return !bullet_->LayersTouch(a, b);
}
int PhysicsWorld::colliderCount() const { return bullet_->colliderCount(); }
int PhysicsWorld::bodyCount() const { return bullet_->bodyCount(); }

}  // namespace sl
