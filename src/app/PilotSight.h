#pragma once
// What the pilot sees of a run at one moment, as a player would read the screen: where the
// rocket is and how fast it climbs, the planets, asteroids and black holes ahead, and the
// fuel canisters. Plain data, so the steering can be worked out (and tested) on its own.
#include <vector>

#include "platform/core/Math.h"

namespace sl {
class Scene;
}

namespace sl::app {

class SightCache;

struct PilotSight {
  struct Hazard {
    Vector3 position{0.0f};
    /// World units per second (planets stand still, asteroids fall).
    Vector3 velocity{0.0f};
    float radius = 0.0f;
  };

  Vector3 rocket{0.0f};
  /// Climb, world units per second.
  float climb = 0.0f;
  /// Sideways speed at full stick on one axis, world units per second.
  float sideSpeed = 0.0f;
  /// The rocket's reach across (X, Z) and half its height.
  float rocketRadius = 1.0f;
  float rocketHalfHeight = 1.5f;
  /// The steering bound on X and Z.
  float tunnel = 300.0f;
  float fuel = 1.0f;
  std::vector<Hazard> hazards;
  std::vector<Vector3> fuelCans;

  /// Reads the running scene; false when there is no rocket that can still steer. `cache`
  /// keeps what was looked up of the rocket and the hazards for the next frames.
  static bool Read(Scene& scene, PilotSight& sight, SightCache& cache);
};

}  // namespace sl::app
