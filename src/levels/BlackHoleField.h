#pragma once
// Black holes of the later levels: the single one that levels three and four put beside
// the corridor when they begin, and the routine of levels five and six that puts one
// `startBlackholePointY` above the rocket every `spawnBlackholeWait` seconds, its disk
// kept inside the corridor by the template's mesh width.
#include <memory>

#include "levels/MeshWidth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace starlift {

class BlackHoleField {
 public:
  /// Where levels three and four put their black hole across the corridor: x = 500 lies
  /// well outside it, x = -300 on its wall.
  static constexpr float kLevelThreeX = 500.0f;
  static constexpr float kLevelFourX = -300.0f;

  /// One black hole at (x, rocket's y + `startPlanetPointY`, 0), with no rotation.
  template <class Level>
  static void PlaceBeside(Level& level, float x) {
    sl::GameObject* rocket = level.rocket.Get();
    sl::GameObject* blackHole = level.blackHole.Get();
    if (rocket == nullptr || blackHole == nullptr) return;
    const float y = rocket->transform().position().y + level.startPlanetPointY;
    sl::Instantiate(*blackHole, sl::Vector3(x, y, 0.0f), sl::kIdentity);
  }

  /// The routine, run on the level's controller; `level` keeps the generator alive. While
  /// there is no rocket it looks again on the next frame.
  template <class Level>
  static sl::Routine Spawn(std::shared_ptr<Level> level) {
    const float blackHoleSize = level->blackHole ? MeshWidth::Of(*level->blackHole) : 0.0f;
    while (!level->isLevelStop) {
      sl::GameObject* rocket = level->rocket.Get();
      if (rocket == nullptr) {
        co_await sl::NextFrame{};
        continue;
      }
      const float bound = level->gameTunnel - blackHoleSize;
      const float x = sl::Random::Range(-bound, bound);
      const float y = rocket->transform().position().y + level->startBlackholePointY;
      const float z = sl::Random::Range(-bound, bound);
      level->spawnBlackholePosition = sl::Vector3(x, y, z);
      if (sl::GameObject* blackHole = level->blackHole.Get())
        sl::Instantiate(*blackHole, level->spawnBlackholePosition, sl::kIdentity);
      co_await sl::WaitSeconds{level->spawnBlackholeWait};
    }
  }
};

}  // namespace starlift
