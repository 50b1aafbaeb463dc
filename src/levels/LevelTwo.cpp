#include "levels/LevelTwo.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelTwo::LevelTwo() : planets(kPlanetPoolLength) {
  startAsteroidPointY = 3000.0f;
  asteroidWaveCount = 8;
  asteroidCount = 70;
  spawnAsteroidWait = 0.3f;
  waveAsteroidWait = 25.0f;
}

void LevelTwo::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  fuel = StaticPrefabs::fuel;
  asteroid = StaticPrefabs::asteroid;
  controller = sl::Ref<GameController>(&gameController);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket) {
    gameController.StartRoutine(SpawnFuelRoutine());
    gameController.StartRoutine(SpawnHyperJumpRoutine());
    gameController.StartRoutine(SpawnShieldRoutine());
  }
  gameController.StartRoutine(SpawnAsteroidWaves());
}

void LevelTwo::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelTwo::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(rocket);
  SL_FIELD(isLevelStop);
  SL_FIELD(gameTunnel);
  SL_FIELD(startPlanetPointY);
  SL_FIELD(startPointY);
  SL_FIELD(betweenPlanet);
  SL_FIELD(spawnObjectPosition);
  SL_FIELD(spawnPlanetPosition);
  SL_FIELD(fuel);
  SL_FIELD(asteroid);
  SL_FIELD(startAsteroidPointY);
  SL_FIELD(spawnAsteroidPosition);
  SL_FIELD(asteroidWaveCount);
  SL_FIELD(asteroidCount);
  SL_FIELD(spawnAsteroidWait);
  SL_FIELD(waveAsteroidWait);
  SL_FIELD(controller);
}

sl::Routine LevelTwo::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelTwo::SpawnFuelRoutine() { co_return; }
sl::Routine LevelTwo::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelTwo::SpawnShieldRoutine() { co_return; }
void LevelTwo::SpawnFuel() {}
void LevelTwo::SpawnShield() {}
void LevelTwo::SpawnHyperJump() {}

// Hazards and the night arrive with their templates; until then these place nothing.
sl::Routine LevelTwo::SpawnAsteroidWaves() { co_return; }

}  // namespace starlift
