#include "levels/LevelSix.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelSix::LevelSix() : planets(kPlanetPoolLength) {
  nightWait = 40.0f;
  nightTime = 25.0f;
  startAsteroidPointY = 2000.0f;
  asteroidCount = 80;
  asteroidWaveCount = 8;
  spawnAsteroidWait = 0.3f;
  waveAsteroidWait = 32.0f;
  spawnBlackholeWait = 20.0f;
  startBlackholePointY = 2000.0f;
  spawnNebulaWait = 15.0f;
}

void LevelSix::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  booster = StaticPrefabs::booster;
  freeze = StaticPrefabs::freeze;
  fuel = StaticPrefabs::fuel;
  flashlight = StaticPrefabs::flashlight;
  asteroid = StaticPrefabs::asteroid;
  blackHole = StaticPrefabs::blackHole;
  nebula = StaticPrefabs::nebula;
  controller = sl::Ref<GameController>(&gameController);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket) {
    gameController.StartRoutine(SpawnFuelRoutine());
    gameController.StartRoutine(SpawnHyperJumpRoutine());
    gameController.StartRoutine(SpawnShieldRoutine());
    gameController.StartRoutine(SpawnBoosterRoutine());
    gameController.StartRoutine(SpawnFreezeRoutine());
  }
  gameController.StartRoutine(NightRoutine());
  gameController.StartRoutine(SpawnAsteroidWaves());
  gameController.StartRoutine(SpawnBlackHoles());
  gameController.StartRoutine(SpawnNebulas());
}

void LevelSix::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelSix::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(booster);
  SL_FIELD(freeze);
  SL_FIELD(fuel);
  SL_FIELD(isLevelStop);
  SL_FIELD(isFlashlightsGenerate);
  SL_FIELD(nightWait);
  SL_FIELD(nightTime);
  SL_FIELD(flashlight);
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
  SL_FIELD(spawnBlackholeWait);
  SL_FIELD(blackHole);
  SL_FIELD(spawnBlackholePosition);
  SL_FIELD(startBlackholePointY);
  SL_FIELD(spawnNebulaWait);
  SL_FIELD(nebula);
}

sl::Routine LevelSix::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelSix::SpawnFuelRoutine() { co_return; }
sl::Routine LevelSix::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelSix::SpawnShieldRoutine() { co_return; }
sl::Routine LevelSix::SpawnBoosterRoutine() { co_return; }
sl::Routine LevelSix::SpawnFreezeRoutine() { co_return; }
void LevelSix::SpawnFuel() {}
void LevelSix::SpawnShield() {}
void LevelSix::SpawnHyperJump() {}
void LevelSix::SpawnBooster() {}
void LevelSix::SpawnFreeze() {}

// Hazards and the night arrive with their templates; until then these place nothing.
sl::Routine LevelSix::NightRoutine() { co_return; }
sl::Routine LevelSix::FlashlightRoutine() { co_return; }
sl::Routine LevelSix::SpawnAsteroidWaves() { co_return; }
sl::Routine LevelSix::SpawnBlackHoles() { co_return; }
sl::Routine LevelSix::SpawnNebulas() { co_return; }
void LevelSix::SpawnFlashlight() {}

}  // namespace starlift
