#pragma once
// Builds Bullet shapes from collider shapes (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/ColliderShape.h"

namespace sl {

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape);

}  // namespace sl
