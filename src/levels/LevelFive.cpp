#include "levels/LevelFive.h"

#include "levels/AsteroidWaves.h"
#include "levels/BlackHoleField.h"
#include "levels/LevelSetup.h"
#include "levels/NebulaField.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 5.0f;
constexpr float kHyperJumpPace = 7.0f;
constexpr float kShieldPace = 4.0f;
constexpr float kBoosterPace = 6.0f;
constexpr float kFreezePace = 4.0f;

}  // namespace

sl::Routine LevelFive::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelFive& level) { level.SpawnFuel(); });
}

sl::Routine LevelFive::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelFive& level) { level.SpawnHyperJump(); });
}

sl::Routine LevelFive::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelFive& level) { level.SpawnShield(); });
}

sl::Routine LevelFive::SpawnBoosterRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kBoosterPace,
                                [](LevelFive& level) { level.SpawnBooster(); });
}

sl::Routine LevelFive::SpawnFreezeRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFreezePace,
                                [](LevelFive& level) { level.SpawnFreeze(); });
}

void LevelFive::SpawnFuel() {
  PickUpPlacement::Place(*this, fuel, {startPointY, startPointY}, PickUpPlacement::kLying);
}

void LevelFive::SpawnHyperJump() {
  PickUpPlacement::Place(*this, hyperJump, {startPointY - 20.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelFive::SpawnShield() {
  PickUpPlacement::Place(*this, shield, {startPointY - 70.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelFive::SpawnBooster() {
  PickUpPlacement::Place(*this, booster, {startPointY - 50.0f, startPointY},
                         PickUpPlacement::kBoosterTurn);
}

void LevelFive::SpawnFreeze() {
  PickUpPlacement::Place(*this, freeze, {startPointY, startPointY + 20.0f},
                         PickUpPlacement::kLying);
}

// Hazards: asteroid series, a black hole every 25 seconds, one nebula.
sl::Routine LevelFive::SpawnAsteroidWaves() { return AsteroidWaves::Spawn(shared_from_this()); }
sl::Routine LevelFive::SpawnBlackHoles() { return BlackHoleField::Spawn(shared_from_this()); }
void LevelFive::SpawnNebula() { NebulaField::Place(*this); }

}  // namespace starlift
