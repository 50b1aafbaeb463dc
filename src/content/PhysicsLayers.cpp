/*
 * Makes the sensor layer ignore all 32 layers, itself included, except the rocket's.
 */
#include "content/PhysicsLayers.h"

#include "platform/physics/PhysicsWorld.h"

namespace starlift {

void PhysicsLayers::Apply(sl::PhysicsWorld& world) {
  for (int layer = 0; layer < 32; ++layer)
    world.IgnoreLayerCollision(kRocketSensor, layer, layer != kRocket);
}

}  // namespace starlift
