#pragma once
// A steady spin applied once per physics step, as Transform::Rotate(axis, degrees) would
// turn it, with the turn worked out again only when the spin or the step length changes:
// a thousand spinning asteroids need not build a quaternion each on every step.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace starlift {

class SpinStep {
 public:
  /// Turns `transform` about its own `axis` by `degrees`; no axis, no turn.
  void Turn(sl::Transform& transform, const sl::Vector3& axis, float degrees) {
    if (degrees != degrees_ || axis != axis_ || !spins_) {
      degrees_ = degrees;
      axis_ = axis;
      spins_ = glm::length(axis) >= 1e-12f;
      if (spins_) turn_ = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    }
    if (spins_) transform.Rotate(turn_);
  }

 private:
  float degrees_ = 0.0f;
  sl::Vector3 axis_{0.0f};
  sl::Quaternion turn_ = sl::kIdentity;
  bool spins_ = false;
};

}  // namespace starlift
