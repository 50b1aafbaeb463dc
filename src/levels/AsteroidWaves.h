#pragma once
// The asteroid routine of levels two to six: series of `asteroidWaveCount` waves of
// `asteroidCount` asteroids, `spawnAsteroidWait` apart, then a pause of `waveAsteroidWait`.
// Each wave's first asteroid comes straight down the rocket's own line; the rest anywhere
// across the corridor, wall to wall, at `startAsteroidPointY` ± 400 above the rocket. The
// stop flag is looked at only before a series, so a series that has begun is completed.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace starlift {

class AsteroidWaves {
 public:
  /// Height offset of each asteroid from `startAsteroidPointY`, [kMinDrop, kMaxDrop).
  static constexpr int kMinDrop = -400;
  static constexpr int kMaxDrop = 400;

  /// The routine, run on the level's controller; `level` keeps the generator alive.
  template <class Level>
  static sl::Routine Spawn(std::shared_ptr<Level> level) {
    while (!level->isLevelStop) {
      for (int j = 0; j < level->asteroidWaveCount; ++j) {
        if (sl::GameObject* rocket = level->rocket.Get()) {
          const sl::Vector3 rocketAt = rocket->transform().position();
          level->spawnAsteroidPosition.x = rocketAt.x;
          level->spawnAsteroidPosition.z = rocketAt.z;
        }
        for (int k = 0; k < level->asteroidCount; ++k) {
          sl::GameObject* rocket = level->rocket.Get();
          if (rocket == nullptr) continue;
          level->spawnAsteroidPosition.y = level->startAsteroidPointY +
                                           static_cast<float>(sl::Random::Range(kMinDrop, kMaxDrop)) +
                                           rocket->transform().position().y;
          if (sl::GameObject* asteroid = level->asteroid.Get())
            sl::Instantiate(*asteroid, level->spawnAsteroidPosition, sl::kIdentity);
          // The next asteroid's place across the corridor, x first.
          level->spawnAsteroidPosition.x = sl::Random::Range(-level->gameTunnel, level->gameTunnel);
          level->spawnAsteroidPosition.z = sl::Random::Range(-level->gameTunnel, level->gameTunnel);
        }
        co_await sl::WaitSeconds{level->spawnAsteroidWait};
      }
      co_await sl::WaitSeconds{level->waveAsteroidWait};
    }
  }
};

}  // namespace starlift
