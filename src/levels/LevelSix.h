#pragma once
// Level six (level number 5), the last: everything of level five at a faster pace, a
// nebula every 15 seconds, and a day-and-night cycle with flashlight batteries at night.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "runsetup/GameController.h"
#include "runsetup/ILevel.h"

namespace starlift {

class LevelSix : public ILevel, public std::enable_shared_from_this<LevelSix> {
 public:
  static constexpr size_t kPlanetPoolLength = 40;
  static constexpr int kCountOfFirstPlanets = 3;

  LevelSix();
  void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) override;
  void Destroy() override;
  void Reflect(sl::FieldVisitor& v) override;

  /// A new planet routine, for Create to start.
  sl::Routine SpawnPlanets();
  sl::Routine SpawnFuelRoutine();
  sl::Routine SpawnHyperJumpRoutine();
  sl::Routine SpawnShieldRoutine();
  sl::Routine SpawnBoosterRoutine();
  sl::Routine SpawnFreezeRoutine();
  sl::Routine NightRoutine();
  sl::Routine FlashlightRoutine();
  sl::Routine SpawnAsteroidWaves();
  sl::Routine SpawnBlackHoles();
  sl::Routine SpawnNebulas();

  // --- fields ---
  /// The level's prefix of the registry's planet pool.
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> shield;
  sl::Ref<sl::GameObject> hyperJump;
  sl::Ref<sl::GameObject> booster;
  sl::Ref<sl::GameObject> freeze;
  sl::Ref<sl::GameObject> fuel;
  /// Raised by Destroy; every routine of the level ends at its next look at it.
  bool isLevelStop = false;
  /// True stops the battery routine: false while a night is on.
  bool isFlashlightsGenerate = false;
  /// Seconds of day between one dawn and the next dusk.
  float nightWait = 0.0f;
  /// Seconds of full darkness.
  float nightTime = 0.0f;
  sl::Ref<sl::GameObject> flashlight;
  float startPlanetPointY = 0.0f;
  float startPointY = 0.0f;
  float betweenPlanet = 0.0f;
  sl::Vector3 spawnObjectPosition{0.0f};
  sl::Vector3 spawnPlanetPosition{0.0f};
  sl::Ref<sl::GameObject> rocket;
  float gameTunnel = 0.0f;
  /// Host of the routines; cleared by Destroy.
  sl::Ref<GameController> controller;
  sl::Ref<sl::GameObject> asteroid;
  /// Asteroid-wave height above the rocket.
  float startAsteroidPointY = 0.0f;
  sl::Vector3 spawnAsteroidPosition{0.0f};
  /// Asteroids per wave.
  int asteroidCount = 0;
  /// Waves per series.
  int asteroidWaveCount = 0;
  /// Seconds after each wave.
  float spawnAsteroidWait = 0.0f;
  /// Seconds after each series.
  float waveAsteroidWait = 0.0f;
  /// Seconds between black holes.
  float spawnBlackholeWait = 0.0f;
  sl::Ref<sl::GameObject> blackHole;
  sl::Vector3 spawnBlackholePosition{0.0f};
  /// Black-hole height above the rocket.
  float startBlackholePointY = 0.0f;
  /// Seconds between nebulas.
  float spawnNebulaWait = 0.0f;
  sl::Ref<sl::GameObject> nebula;

 private:
  void SpawnFuel();
  void SpawnShield();
  void SpawnHyperJump();
  void SpawnBooster();
  void SpawnFreeze();
  void SpawnFlashlight();
};

}  // namespace starlift
