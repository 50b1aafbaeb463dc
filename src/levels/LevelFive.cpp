#include "levels/LevelFive.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelFive::LevelFive() : planets(kPlanetPoolLength) {
  spawnBlackholeWait = 25.0f;
  startBlackholePointY = 2000.0f;
  startAsteroidPointY = 2000.0f;
  asteroidCount = 80;
  asteroidWaveCount = 8;
  spawnAsteroidWait = 0.3f;
  waveAsteroidWait = 30.0f;
}

void LevelFive::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  booster = StaticPrefabs::booster;
  freeze = StaticPrefabs::freeze;
  nebula = StaticPrefabs::nebula;
  fuel = StaticPrefabs::fuel;
  blackHole = StaticPrefabs::blackHole;
  asteroid = StaticPrefabs::asteroid;
  controller = sl::Ref<GameController>(&gameController);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket) {
    gameController.StartRoutine(SpawnFuelRoutine());
    gameController.StartRoutine(SpawnHyperJumpRoutine());
    gameController.StartRoutine(SpawnShieldRoutine());
    gameController.StartRoutine(SpawnBoosterRoutine());
    gameController.StartRoutine(SpawnFreezeRoutine());
  }
  gameController.StartRoutine(SpawnAsteroidWaves());
  gameController.StartRoutine(SpawnBlackHoles());
  SpawnNebula();
}

void LevelFive::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelFive::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(booster);
  SL_FIELD(freeze);
  SL_FIELD(nebula);
  SL_FIELD(fuel);
  SL_FIELD(isLevelStop);
  SL_FIELD(spawnBlackholeWait);
  SL_FIELD(blackHole);
  SL_FIELD(spawnBlackholePosition);
  SL_FIELD(startBlackholePointY);
  SL_FIELD(startPlanetPointY);
  SL_FIELD(startPointY);
  SL_FIELD(betweenPlanet);
  SL_FIELD(spawnObjectPosition);
  SL_FIELD(spawnPlanetPosition);
  SL_FIELD(rocket);
  SL_FIELD(gameTunnel);
  SL_FIELD(controller);
  SL_FIELD(asteroid);
  SL_FIELD(startAsteroidPointY);
  SL_FIELD(spawnAsteroidPosition);
  SL_FIELD(asteroidCount);
  SL_FIELD(asteroidWaveCount);
  SL_FIELD(spawnAsteroidWait);
  SL_FIELD(waveAsteroidWait);
}

sl::Routine LevelFive::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelFive::SpawnFuelRoutine() { co_return; }
sl::Routine LevelFive::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelFive::SpawnShieldRoutine() { co_return; }
sl::Routine LevelFive::SpawnBoosterRoutine() { co_return; }
sl::Routine LevelFive::SpawnFreezeRoutine() { co_return; }
void LevelFive::SpawnFuel() {}
void LevelFive::SpawnShield() {}
void LevelFive::SpawnHyperJump() {}
void LevelFive::SpawnBooster() {}
void LevelFive::SpawnFreeze() {}

// Hazards and the night arrive with their templates; until then these place nothing.
sl::Routine LevelFive::SpawnAsteroidWaves() { co_return; }
sl::Routine LevelFive::SpawnBlackHoles() { co_return; }
void LevelFive::SpawnNebula() {}

}  // namespace starlift
