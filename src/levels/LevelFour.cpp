#include "levels/LevelFour.h"

#include "levels/AsteroidWaves.h"
#include "levels/BlackHoleField.h"
#include "levels/LevelSetup.h"
#include "levels/PickUpPlacement.h"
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

// Pick-ups: each kind placed at once and then every few seconds, at its own height
// above the rocket.
namespace {

constexpr float kFuelPace = 5.0f;
constexpr float kHyperJumpPace = 7.0f;
constexpr float kShieldPace = 4.0f;
constexpr float kBoosterPace = 4.0f;
constexpr float kFreezePace = 5.0f;

}  // namespace

sl::Routine LevelFour::SpawnFuelRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFuelPace,
                                [](LevelFour& level) { level.SpawnFuel(); });
}

sl::Routine LevelFour::SpawnHyperJumpRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kHyperJumpPace,
                                [](LevelFour& level) { level.SpawnHyperJump(); });
}

sl::Routine LevelFour::SpawnShieldRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kShieldPace,
                                [](LevelFour& level) { level.SpawnShield(); });
}

sl::Routine LevelFour::SpawnBoosterRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kBoosterPace,
                                [](LevelFour& level) { level.SpawnBooster(); });
}

sl::Routine LevelFour::SpawnFreezeRoutine() {
  return PickUpPlacement::Every(shared_from_this(), kFreezePace,
                                [](LevelFour& level) { level.SpawnFreeze(); });
}

void LevelFour::SpawnFuel() {
  PickUpPlacement::Place(*this, fuel, {startPointY, startPointY}, PickUpPlacement::kLying);
}

void LevelFour::SpawnHyperJump() {
  PickUpPlacement::Place(*this, hyperJump, {startPointY - 20.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelFour::SpawnShield() {
  PickUpPlacement::Place(*this, shield, {startPointY - 70.0f, startPointY},
                         PickUpPlacement::kLying);
}

void LevelFour::SpawnBooster() {
  PickUpPlacement::Place(*this, booster, {startPointY - 50.0f, startPointY},
                         PickUpPlacement::kBoosterTurn);
}

void LevelFour::SpawnFreeze() {
  PickUpPlacement::Place(*this, freeze, {startPointY, startPointY + 20.0f},
                         PickUpPlacement::kFreezeTurn);
}

// Hazards: asteroid series, and one black hole on the corridor's wall.
sl::Routine LevelFour::SpawnAsteroidWaves() { return AsteroidWaves::Spawn(shared_from_this()); }
void LevelFour::AddBlackHole() { BlackHoleField::PlaceBeside(*this, BlackHoleField::kLevelFourX); }

}  // namespace starlift
