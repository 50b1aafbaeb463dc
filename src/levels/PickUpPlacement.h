#pragma once
// Placing pick-ups ahead of the rocket: one item somewhere across the corridor at a height
// above the rocket that depends on its kind and level, and the routine that places one
// kind at a fixed pace until the level is retired.
#include <memory>

#include "levels/MeshWidth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace starlift {

class PickUpPlacement {
 public:
  /// Fuel, shield and hyper jump lie this way in every level (as Euler angles, degrees).
  static constexpr sl::Vector3 kLying{-90.0f, 0.0f, 0.0f};
  static constexpr sl::Vector3 kBoosterTurn{90.0f, 180.0f, 0.0f};
  /// Level four's freeze crystals are turned about; later levels lay them like the others.
  static constexpr sl::Vector3 kFreezeTurn{-90.0f, 180.0f, 0.0f};
  /// How high above the rocket an item lies: a real between `low` and `high` (a single
  /// value when they are equal), or a whole number in [low, high).
  struct Height {
    float low = 0.0f;
    float high = 0.0f;
    bool whole = false;
  };
  /// The first planets' companions of level one.
  static constexpr Height kFirstPlanetHeight{750.0f, 1500.0f, true};

  /// Where an item of mesh width `width` goes: x and z across the corridor, kept `width`
  /// off its walls, y the rocket's height plus the height. Drawn in the order x, height, z.
  static sl::Vector3 Spot(float width, float tunnel, float rocketY, const Height& height);

  /// Places one item of `item` (nothing when the registry lacks it or there is no rocket)
  /// at `height` above the rocket, turned by `euler`.
  template <class Level>
  static void Place(Level& level, const sl::Ref<sl::GameObject>& item, const Height& height,
                    const sl::Vector3& euler) {
    const sl::GameObject* itemTemplate = item.Get();
    const sl::GameObject* rocket = level.rocket.Get();
    if (itemTemplate == nullptr || rocket == nullptr) return;
    level.spawnObjectPosition = Spot(MeshWidth::Of(*itemTemplate), level.gameTunnel,
                                     rocket->transform().position().y, height);
    sl::Instantiate(*itemTemplate, level.spawnObjectPosition, sl::Euler(euler));
  }

  /// The pick-up routine of one kind, run on the level's controller: places an item at
  /// once, then one every `pace` seconds, and ends at the first wake-up after the level is
  /// retired. `place` places one item; `level` keeps the generator alive meanwhile.
  template <class Level, class PlaceOne>
  static sl::Routine Every(std::shared_ptr<Level> level, float pace, PlaceOne place) {
    while (!level->isLevelStop) {
      if (level->rocket) place(*level);
      co_await sl::WaitSeconds{pace};
    }
  }
};

}  // namespace starlift
