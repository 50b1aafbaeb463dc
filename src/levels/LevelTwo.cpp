#include "levels/LevelTwo.h"

#include "levels/AsteroidWaves.h"
#include "levels/LevelSetup.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 5.0f;
constexpr float kHyperJumpPace = 6.0f;
constexpr float kShieldPace = 4.0f;

}  // namespace

sl::Routine LevelTwo::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelTwo& level) { level.SpawnFuel(); });
}

sl::Routine LevelTwo::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelTwo& level) { level.SpawnHyperJump(); });
}

sl::Routine LevelTwo::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelTwo& level) { level.SpawnShield(); });
}

void LevelTwo::SpawnFuel() {
  PickUpPlacement::Place(*this, fuel, {startPointY - 100.0f, startPointY}, PickUpPlacement::kLying);
}

void LevelTwo::SpawnHyperJump() {
  PickUpPlacement::Place(*this, hyperJump, {startPointY - 20.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelTwo::SpawnShield() {
  PickUpPlacement::Place(*this, shield, {startPointY - 50.0f, startPointY},
                         PickUpPlacement::kLying);
}

// Hazards: series of asteroid waves.
sl::Routine LevelTwo::SpawnAsteroidWaves() { return AsteroidWaves::Spawn(shared_from_this()); }

}  // namespace starlift
