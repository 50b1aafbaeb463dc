#pragma once
// The planet routine every level runs: a few first planets at once, then one planet
// `startPlanetPointY` above the rocket for every `betweenPlanet` it climbs, at most one
// per frame. The level's stop flag is looked at only at the top of the loop, so a level
// retired while the routine waits for the rocket still places that one pending planet.
#include <memory>

#include "levels/MeshWidth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "world/Planet.h"

namespace starlift {

class PlanetField {
 public:
  /// Whole-number scale factor drawn per placement, [kMinScale, kMaxScale).
  static constexpr int kMinScale = 50;
  static constexpr int kMaxScale = 100;
  /// Sideways drift of a planet's z from the rocket's, [kMinDrift, kMaxDrift).
  static constexpr int kMinDrift = -50;
  static constexpr int kMaxDrift = 50;

  /// Keeps a planet of half-clearance `reach` off the depth walls at ±`bound`: first the
  /// far wall, then the near one, each on the value the previous test left.
  static float ClampZ(float z, float reach, float bound);

  /// The routine, run on the level's controller; `level` keeps the generator alive while
  /// it runs. `onFirstPlanet` (may be null) is called for each of the first planets.
  template <class Level>
  static sl::Routine Spawn(std::shared_ptr<Level> level, int countOfFirstPlanets,
                           void (Level::*onFirstPlanet)() = nullptr) {
    bool firstPlanet = true;
    level->spawnPlanetPosition.y = 0.0f;
    if (!level->rocket) co_return;
    float nextGenerationPoint = RocketPosition(*level).y + level->betweenPlanet;
    while (!level->isLevelStop) {
      const int poolLength = static_cast<int>(level->planets.size());
      sl::Ref<sl::GameObject> planet = level->planets[sl::Random::Range(0, poolLength)];
      if (!level->rocket) co_return;
      const float planetSize = planet ? MeshWidth::Of(*planet) : 0.0f;
      const float rocketSize = MeshWidth::Of(*level->rocket);

      if (firstPlanet) {
        if (--countOfFirstPlanets == 0) firstPlanet = false;
        level->spawnPlanetPosition.y += level->betweenPlanet;
        if (onFirstPlanet != nullptr) ((*level).*onFirstPlanet)();
      } else {
        // Polled once per frame; the stop flag is deliberately not looked at here.
        while (nextGenerationPoint > RocketPosition(*level).y) {
          co_await sl::NextFrame{};
          if (!level->rocket) co_return;
        }
      }

      const float scale = static_cast<float>(sl::Random::Range(kMinScale, kMaxScale));
      const float bound = level->gameTunnel - rocketSize;
      const float reach = planetSize * scale;
      const float x = sl::Random::Range(reach - bound, bound - reach);
      const sl::Vector3 rocketAt = RocketPosition(*level);
      const float z = ClampZ(
          rocketAt.z + static_cast<float>(sl::Random::Range(kMinDrift, kMaxDrift)), reach, bound);
      // The first planets stack up from the ground; the last of them already goes ahead.
      const float y = firstPlanet ? level->spawnPlanetPosition.y
                                  : rocketAt.y + level->startPlanetPointY;
      level->spawnPlanetPosition = sl::Vector3(x, y, z);

      if (planet) {
        // Written on the template, so the new planet carries it.
        if (auto* behaviour = planet->GetComponent<Planet>())
          behaviour->tmpScale = scale;
        sl::Instantiate(*planet, level->spawnPlanetPosition, sl::kIdentity);
      }
      nextGenerationPoint = rocketAt.y + level->betweenPlanet;
    }
  }

 private:
  template <class Level>
  static sl::Vector3 RocketPosition(const Level& level) {
    return level.rocket->transform().position();
  }
};

}  // namespace starlift
