#pragma once
// What the pick-ups share: who entered their trigger, how tall their collider is, when the
// rocket has climbed past them, and the pick-up chime.
#include "platform/core/Math.h"

namespace sl {
class Collider;
class GameObject;
}  // namespace sl

namespace starlift {

class RocketFly;

class PickUpRules {
 public:
  static constexpr const char* kRocketTag = "Rocket";

  /// The object a collider stands for: the one carrying its rigid body, else its own.
  static sl::GameObject& Entering(sl::Collider& collider);
  /// Whether the collider that entered belongs to the rocket.
  static bool IsRocket(sl::Collider& collider);
  /// Size of the world box of the object's first collider; zero without one.
  static sl::Vector3 ColliderSize(const sl::GameObject& object);
  /// The rocket's origin is higher than the pick-up's origin plus `height`.
  static bool RocketPassed(const sl::GameObject* rocket, const sl::GameObject& pickUp,
                           float height);
  /// The rocket's resource sound, when the sound switch is on.
  static void PlayResourceSound(const RocketFly* rocket);
};

}  // namespace starlift
