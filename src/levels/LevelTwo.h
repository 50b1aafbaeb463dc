#pragma once
// Level two (level number 1): planets from the first 16 of the pool, fuel, shield,
// hyper jump, and series of asteroid waves from 3000 above the rocket.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "runsetup/GameController.h"
#include "runsetup/ILevel.h"

namespace starlift {

class LevelTwo : public ILevel, public std::enable_shared_from_this<LevelTwo> {
 public:
  static constexpr size_t kPlanetPoolLength = 16;
  static constexpr int kCountOfFirstPlanets = 3;

  LevelTwo();
  void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) override;
  void Destroy() override;
  void Reflect(sl::FieldVisitor& v) override;

  /// A new planet routine, for Create to start.
  sl::Routine SpawnPlanets();
  sl::Routine SpawnFuelRoutine();
  sl::Routine SpawnHyperJumpRoutine();
  sl::Routine SpawnShieldRoutine();
  sl::Routine SpawnAsteroidWaves();

  // --- fields ---
  /// The level's prefix of the registry's planet pool.
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> shield;
  sl::Ref<sl::GameObject> hyperJump;
  sl::Ref<sl::GameObject> rocket;
  /// Raised by Destroy; every routine of the level ends at its next look at it.
  bool isLevelStop = false;
  float gameTunnel = 0.0f;
  float startPlanetPointY = 0.0f;
  float startPointY = 0.0f;
  float betweenPlanet = 0.0f;
  sl::Vector3 spawnObjectPosition{0.0f};
  sl::Vector3 spawnPlanetPosition{0.0f};
  sl::Ref<sl::GameObject> fuel;
  sl::Ref<sl::GameObject> asteroid;
  /// Asteroid-wave height above the rocket.
  float startAsteroidPointY = 0.0f;
  sl::Vector3 spawnAsteroidPosition{0.0f};
  /// Waves per series.
  int asteroidWaveCount = 0;
  /// Asteroids per wave.
  int asteroidCount = 0;
  /// Seconds after each wave.
  float spawnAsteroidWait = 0.0f;
  /// Seconds after each series.
  float waveAsteroidWait = 0.0f;
  /// Host of the routines; cleared by Destroy.
  sl::Ref<GameController> controller;

 private:
  void SpawnFuel();
  void SpawnShield();
  void SpawnHyperJump();
};

}  // namespace starlift
