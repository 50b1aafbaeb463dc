#include "levels/LevelThree.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelThree::LevelThree() : planets(kPlanetPoolLength) {
  startAsteroidPointY = 2000.0f;
  asteroidCount = 80;
  asteroidWaveCount = 8;
  spawnAsteroidWait = 0.3f;
  waveAsteroidWait = 27.0f;
}

void LevelThree::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  booster = StaticPrefabs::booster;
  blackHole = StaticPrefabs::blackHole;
  fuel = StaticPrefabs::fuel;
  asteroid = StaticPrefabs::asteroid;
  controller = sl::Ref<GameController>(&gameController);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket) {
    gameController.StartRoutine(SpawnFuelRoutine());
    gameController.StartRoutine(SpawnHyperJumpRoutine());
    gameController.StartRoutine(SpawnShieldRoutine());
    gameController.StartRoutine(SpawnBoosterRoutine());
  }
  gameController.StartRoutine(SpawnAsteroidWaves());
  AddBlackHole();
}

void LevelThree::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelThree::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(booster);
  SL_FIELD(isLevelStop);
  SL_FIELD(startPlanetPointY);
  SL_FIELD(startPointY);
  SL_FIELD(betweenPlanet);
  SL_FIELD(spawnObjectPosition);
  SL_FIELD(spawnPlanetPosition);
  SL_FIELD(rocket);
  SL_FIELD(blackHole);
  SL_FIELD(gameTunnel);
  SL_FIELD(controller);
  SL_FIELD(fuel);
  SL_FIELD(asteroid);
  SL_FIELD(startAsteroidPointY);
  SL_FIELD(spawnAsteroidPosition);
  SL_FIELD(asteroidCount);
  SL_FIELD(asteroidWaveCount);
  SL_FIELD(spawnAsteroidWait);
  SL_FIELD(waveAsteroidWait);
}

sl::Routine LevelThree::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelThree::SpawnFuelRoutine() { co_return; }
sl::Routine LevelThree::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelThree::SpawnShieldRoutine() { co_return; }
sl::Routine LevelThree::SpawnBoosterRoutine() { co_return; }
void LevelThree::SpawnFuel() {}
void LevelThree::SpawnShield() {}
void LevelThree::SpawnHyperJump() {}
void LevelThree::SpawnBooster() {}

// Hazards and the night arrive with their templates; until then these place nothing.
sl::Routine LevelThree::SpawnAsteroidWaves() { co_return; }
void LevelThree::AddBlackHole() {}

}  // namespace starlift
