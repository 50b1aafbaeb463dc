#include "levels/LevelOne.h"

#include "levels/LevelSetup.h"
#include "levels/PlanetField.h"
#include "platform/render/Material.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

LevelOne::LevelOne() : planets(kPlanetPoolLength) {}

void LevelOne::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  LevelSetup::Begin(*this, rocketObject);
  shield = StaticPrefabs::shield;
  hyperJump = StaticPrefabs::hyperJump;
  fuel = StaticPrefabs::fuel;
  controller = sl::Ref<GameController>(&gameController);
  // Whatever a previous run's night left on the shared sky material.
  if (gameController.skyMaterial)
    gameController.skyMaterial->SetFloat("_Exposure", StaticPrefabs::skyIntensity);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket) {
    gameController.StartRoutine(SpawnFuelRoutine());
    gameController.StartRoutine(SpawnHyperJumpRoutine());
    gameController.StartRoutine(SpawnShieldRoutine());
  }
}

void LevelOne::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

void LevelOne::Reflect(sl::FieldVisitor& v) {
  sl::VisitList(v, "planets", planets);
  SL_FIELD(shield);
  SL_FIELD(hyperJump);
  SL_FIELD(rocket);
  SL_FIELD(isLevelStop);
  SL_FIELD(gameTunnel);
  SL_FIELD(startPlanetPointY);
  SL_FIELD(startPointY);
  SL_FIELD(betweenPlanet);
  SL_FIELD(spawnPlanetPosition);
  SL_FIELD(spawnObjectPosition);
  SL_FIELD(fuel);
  SL_FIELD(controller);
}

sl::Routine LevelOne::SpawnPlanets() {
  return PlanetField::Spawn(shared_from_this(), kCountOfFirstPlanets,
                            &LevelOne::SpawnFirstPlanetPickUps);
}

void LevelOne::SpawnFirstPlanetPickUps() {
  SpawnFuel(true);
  SpawnShield(true);
  SpawnHyperJump(true);
}

// Pick-up placement arrives with the pick-up templates; until then these place nothing.
sl::Routine LevelOne::SpawnFuelRoutine() { co_return; }
sl::Routine LevelOne::SpawnHyperJumpRoutine() { co_return; }
sl::Routine LevelOne::SpawnShieldRoutine() { co_return; }
void LevelOne::SpawnFuel(bool /*isFirst*/) {}
void LevelOne::SpawnShield(bool /*isFirst*/) {}
void LevelOne::SpawnHyperJump(bool /*isFirst*/) {}

}  // namespace starlift
