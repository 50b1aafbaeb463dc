#include "levels/LevelThree.h"

#include "levels/AsteroidWaves.h"
#include "levels/BlackHoleField.h"
#include "levels/LevelSetup.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 5.0f;
constexpr float kHyperJumpPace = 6.0f;
constexpr float kShieldPace = 3.0f;
constexpr float kBoosterPace = 3.0f;

}  // namespace

sl::Routine LevelThree::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelThree& level) { level.SpawnFuel(); });
}

sl::Routine LevelThree::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelThree& level) { level.SpawnHyperJump(); });
}

sl::Routine LevelThree::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelThree& level) { level.SpawnShield(); });
}

sl::Routine LevelThree::SpawnBoosterRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kBoosterPace,
                                [](LevelThree& level) { level.SpawnBooster(); });
}

void LevelThree::SpawnFuel() {
  PickUpPlacement::Place(*this, fuel, {startPointY, startPointY}, PickUpPlacement::kLying);
}

void LevelThree::SpawnHyperJump() {
  PickUpPlacement::Place(*this, hyperJump, {startPointY - 20.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelThree::SpawnShield() {
  PickUpPlacement::Place(*this, shield, {startPointY - 70.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelThree::SpawnBooster() {
  PickUpPlacement::Place(*this, booster, {startPointY - 50.0f, startPointY},
                         PickUpPlacement::kBoosterTurn);
}

// Hazards: asteroid series, and one black hole far beside the corridor.
sl::Routine LevelThree::SpawnAsteroidWaves() { return AsteroidWaves::Spawn(shared_from_this()); }
void LevelThree::AddBlackHole() { BlackHoleField::PlaceBeside(*this, BlackHoleField::kLevelThreeX); }

}  // namespace starlift
