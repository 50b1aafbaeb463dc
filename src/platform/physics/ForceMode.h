#pragma once

namespace sl {

/// How Rigidbody::AddForce acts on the velocity.
enum class ForceMode {
  Force,    // continuous: velocity += force / mass * dt over the next physics step
  Impulse,  // instantaneous change of momentum: velocity += impulse / mass at once
};

}  // namespace sl
