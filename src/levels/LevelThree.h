#pragma once
// Level three (level number 2): planets from the first 24 of the pool, fuel, shield,
// hyper jump and booster, asteroid series, and one black hole beside the corridor.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "runsetup/GameController.h"
#include "runsetup/ILevel.h"

namespace starlift {

class LevelThree : public ILevel, public std::enable_shared_from_this<LevelThree> {
 public:
  static constexpr size_t kPlanetPoolLength = 24;
  static constexpr int kCountOfFirstPlanets = 3;

  LevelThree();
  void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) override;
  void Destroy() override;
  void Reflect(sl::FieldVisitor& v) override;

  /// A new planet routine, for Create to start.
  sl::Routine SpawnPlanets();
  sl::Routine SpawnFuelRoutine();
  sl::Routine SpawnHyperJumpRoutine();
  sl::Routine SpawnShieldRoutine();
  sl::Routine SpawnBoosterRoutine();
  sl::Routine SpawnAsteroidWaves();

  // --- fields ---
  /// The level's prefix of the registry's planet pool.
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> shield;
  sl::Ref<sl::GameObject> hyperJump;
  sl::Ref<sl::GameObject> booster;
  /// Raised by Destroy; every routine of the level ends at its next look at it.
  bool isLevelStop = false;
  float startPlanetPointY = 0.0f;
  float startPointY = 0.0f;
  float betweenPlanet = 0.0f;
  sl::Vector3 spawnObjectPosition{0.0f};
  sl::Vector3 spawnPlanetPosition{0.0f};
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<sl::GameObject> blackHole;
  float gameTunnel = 0.0f;
  /// Host of the routines; cleared by Destroy.
  sl::Ref<GameController> controller;
  sl::Ref<sl::GameObject> fuel;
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

 private:
  void SpawnFuel();
  void SpawnShield();
  void SpawnHyperJump();
  void SpawnBooster();
  void AddBlackHole();
};

}  // namespace starlift
