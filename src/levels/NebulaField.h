#pragma once
// Nebulas of levels five and six: one placed anywhere across the corridor, 2000 (less up
// to 40) above the rocket and turned to face down the tunnel; level five places a single
// one when it begins, level six one every `spawnNebulaWait` seconds.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace starlift {

class NebulaField {
 public:
  /// How far below `startPointY` a nebula may hang.
  static constexpr float kDrop = 40.0f;
  static constexpr float kTiltX = -90.0f;

  /// One nebula; draws x, then the height, then z. Nothing without a rocket.
  template <class Level>
  static void Place(Level& level) {
    sl::GameObject* rocket = level.rocket.Get();
    if (rocket == nullptr) return;
    const float x = sl::Random::Range(-level.gameTunnel, level.gameTunnel);
    const float y = rocket->transform().position().y +
                    sl::Random::Range(level.startPointY - kDrop, level.startPointY);
    const float z = sl::Random::Range(-level.gameTunnel, level.gameTunnel);
    level.spawnObjectPosition = sl::Vector3(x, y, z);
    if (sl::GameObject* nebula = level.nebula.Get())
      sl::Instantiate(*nebula, level.spawnObjectPosition, sl::Euler(kTiltX, 0.0f, 0.0f));
  }

  /// The routine, run on the level's controller; `level` keeps the generator alive. While
  /// there is no rocket it looks again on the next frame.
  template <class Level>
  static sl::Routine Spawn(std::shared_ptr<Level> level) {
    while (!level->isLevelStop) {
      if (!level->rocket) {
        co_await sl::NextFrame{};
        continue;
      }
      Place(*level);
      co_await sl::WaitSeconds{level->spawnNebulaWait};
    }
  }
};

}  // namespace starlift
