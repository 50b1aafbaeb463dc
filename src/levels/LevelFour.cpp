#include "levels/LevelFour.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelFour::LevelFour() : planets(kPlanetPoolLength) {
  startAsteroidPointY = 2000.0f;
  asteroidCount = 80;
  asteroidWaveCount = 8;
  spawnAsteroidWait = 0.3f;
  waveAsteroidWait = 28.0f;
}

void LevelFour::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  booster = StaticPrefabs::booster;
  freeze = StaticPrefabs::freeze;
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
  AddBlackHole();
}

void LevelFour::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelFour::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(booster);
  SL_FIELD(freeze);
  SL_FIELD(fuel);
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
  SL_FIELD(asteroid);
  SL_FIELD(startAsteroidPointY);
  SL_FIELD(spawnAsteroidPosition);
  SL_FIELD(asteroidCount);
  SL_FIELD(asteroidWaveCount);
  SL_FIELD(spawnAsteroidWait);
  SL_FIELD(waveAsteroidWait);
}

sl::Routine LevelFour::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelFour::SpawnFuelRoutine() { co_return; }
sl::Routine LevelFour::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelFour::SpawnShieldRoutine() { co_return; }
sl::Routine LevelFour::SpawnBoosterRoutine() { co_return; }
sl::Routine LevelFour::SpawnFreezeRoutine() { co_return; }
void LevelFour::SpawnFuel() {}
void LevelFour::SpawnShield() {}
void LevelFour::SpawnHyperJump() {}
void LevelFour::SpawnBooster() {}
void LevelFour::SpawnFreeze() {}

// Hazards and the night arrive with their templates; until then these place nothing.
sl::Routine LevelFour::SpawnAsteroidWaves() { co_return; }
void LevelFour::AddBlackHole() {}

}  // namespace starlift
