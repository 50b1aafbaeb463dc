#include "levels/LevelSix.h"

#include "levels/AsteroidWaves.h"
#include "levels/BlackHoleField.h"
#include "levels/LevelSetup.h"
#include "levels/NebulaField.h"
#include "levels/NightCycle.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 6.0f;
constexpr float kHyperJumpPace = 8.0f;
constexpr float kShieldPace = 4.0f;
constexpr float kBoosterPace = 5.0f;
constexpr float kFreezePace = 5.0f;

}  // namespace

sl::Routine LevelSix::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelSix& level) { level.SpawnFuel(); });
}

sl::Routine LevelSix::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelSix& level) { level.SpawnHyperJump(); });
}

sl::Routine LevelSix::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelSix& level) { level.SpawnShield(); });
}

sl::Routine LevelSix::SpawnBoosterRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kBoosterPace,
                                [](LevelSix& level) { level.SpawnBooster(); });
}

sl::Routine LevelSix::SpawnFreezeRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFreezePace,
                                [](LevelSix& level) { level.SpawnFreeze(); });
}

void LevelSix::SpawnFuel() {
  PickUpPlacement::Place(*this, fuel, {startPointY, startPointY}, PickUpPlacement::kLying);
}

void LevelSix::SpawnHyperJump() {
  PickUpPlacement::Place(*this, hyperJump, {startPointY - 20.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelSix::SpawnShield() {
  PickUpPlacement::Place(*this, shield, {startPointY - 70.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelSix::SpawnBooster() {
  PickUpPlacement::Place(*this, booster, {startPointY - 50.0f, startPointY},
                         PickUpPlacement::kBoosterTurn);
}

void LevelSix::SpawnFreeze() {
  PickUpPlacement::Place(*this, freeze, {startPointY, startPointY + 20.0f},
                         PickUpPlacement::kLying);
}

// Hazards and the night: asteroid series, black holes and nebulas at a steady pace, and
// the day-and-night cycle with its batteries.
sl::Routine LevelSix::NightRoutine() { return NightCycle::Night(shared_from_this()); }
sl::Routine LevelSix::FlashlightRoutine() { return NightCycle::Batteries(shared_from_this()); }
sl::Routine LevelSix::SpawnAsteroidWaves() { return AsteroidWaves::Spawn(shared_from_this()); }
sl::Routine LevelSix::SpawnBlackHoles() { return BlackHoleField::Spawn(shared_from_this()); }
sl::Routine LevelSix::SpawnNebulas() { return NebulaField::Spawn(shared_from_this()); }
void LevelSix::SpawnFlashlight() { NightCycle::PlaceBattery(*this); }

}  // namespace starlift
