#pragma once
// The game's physics layers. Pick-ups, passing zones and nebulas only ever react to the
// rocket, so they touch nothing else: a wave of asteroids falling through a planet's
// passing zone costs no contact work.
namespace sl {
class PhysicsWorld;
}

namespace starlift {

struct PhysicsLayers {
  static constexpr int kDefault = 0;
  /// The player's rocket.
  static constexpr int kRocket = 1;
  /// Triggers that only the rocket sets off.
  static constexpr int kRocketSensor = 2;

  /// Lets the rocket's sensors touch the rocket only.
  static void Apply(sl::PhysicsWorld& world);
};

}  // namespace starlift
