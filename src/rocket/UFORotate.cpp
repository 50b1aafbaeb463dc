/*
 * Adds 2 degrees per frame, so 120 degrees a second at 60 frames.
 */
#include "rocket/UFORotate.h"

#include "platform/core/Transform.h"

namespace starlift {

void UFORotate::Update() { transform().Rotate(sl::Vector3(0.0f, 0.0f, 1.0f), kDegreesPerFrame); }

}  // namespace starlift
