#include "levels/LevelOne.h"

#include "levels/LevelSetup.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 5.0f;
constexpr float kHyperJumpPace = 7.0f;
constexpr float kShieldPace = 4.0f;

}  // namespace

sl::Routine LevelOne::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelOne& level) { level.SpawnFuel(false); });
}

sl::Routine LevelOne::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelOne& level) { level.SpawnHyperJump(false); });
}

sl::Routine LevelOne::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelOne& level) { level.SpawnShield(false); });
}

void LevelOne::SpawnFuel(bool isFirst) {
  const PickUpPlacement::Height height =
      isFirst ? PickUpPlacement::kFirstPlanetHeight
              : PickUpPlacement::Height{startPointY - 100.0f, startPointY};
  PickUpPlacement::Place(*this, fuel, height, PickUpPlacement::kLying);
}

void LevelOne::SpawnHyperJump(bool isFirst) {
  const PickUpPlacement::Height height =
      isFirst ? PickUpPlacement::kFirstPlanetHeight
              : PickUpPlacement::Height{startPointY - 20.0f, startPointY};
  PickUpPlacement::Place(*this, hyperJump, height, PickUpPlacement::kLying);
}

void LevelOne::SpawnShield(bool isFirst) {
  const PickUpPlacement::Height height =
      isFirst ? PickUpPlacement::kFirstPlanetHeight
              : PickUpPlacement::Height{startPointY - 50.0f, startPointY};
  PickUpPlacement::Place(*this, shield, height, PickUpPlacement::kLying);
}

}  // namespace starlift
