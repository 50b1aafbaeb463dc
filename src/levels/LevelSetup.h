#pragma once
// The part of Create that every level shares: the rocket, the placement constants (the
// same in all six levels) and the level's prefix of the registry's planet pool.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

class LevelSetup {
 public:
  /// Half-width of the corridor for placement (the rocket's own steering bound is wider).
  static constexpr float kGameTunnel = 250.0f;
  /// Height above the rocket at which regular planets appear.
  static constexpr float kStartPlanetPointY = 2000.0f;
  /// Reference height above the rocket for pick-ups and nebulas.
  static constexpr float kStartPointY = 2000.0f;
  /// Climb between two planet placements.
  static constexpr float kBetweenPlanet = 200.0f;

  template <class Level>
  static void Begin(Level& level, sl::Ref<sl::GameObject> rocket) {
    level.rocket = rocket;
    level.gameTunnel = kGameTunnel;
    level.startPlanetPointY = kStartPlanetPointY;
    level.startPointY = kStartPointY;
    level.betweenPlanet = kBetweenPlanet;
    for (size_t i = 0; i < level.planets.size() && i < StaticPrefabs::planets.size(); ++i)
      level.planets[i] = StaticPrefabs::planets[i];
  }
};

}  // namespace starlift
