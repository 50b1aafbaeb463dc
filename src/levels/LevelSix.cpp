/*
 * Adds a night cycle to a level otherwise described by constant tables. LevelGenerator runs the
 * planets, pick-ups and hazards from kTable and calls back through StartOwn and ReflectOwn, where
 * the flashlight and night fields come in. The night and battery work is done by NightCycle, which
 * receives this generator.
 */
#include "levels/LevelSix.h"

#include "levels/NightCycle.h"
#include "levels/PickUpPlacement.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {

using enum LevelField;
constexpr sl::Vector3 kLying = PickUpPlacement::kLying;

// Pace in seconds; height from startPointY + low to startPointY + high above the rocket.
constexpr PickUpRule kPickUps[] = {
    {PickUpKind::Fuel, 6.0f, 0.0f, 0.0f, kLying},
    {PickUpKind::HyperJump, 8.0f, -20.0f, 0.0f, kLying},
    {PickUpKind::Shield, 4.0f, -70.0f, 0.0f, kLying},
    {PickUpKind::Booster, 5.0f, -50.0f, 0.0f, PickUpPlacement::kBoosterTurn},
    {PickUpKind::Freeze, 5.0f, 0.0f, 20.0f, kLying},
};

// Own: isFlashlightsGenerate, nightWait, nightTime, flashlight.
constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Booster, Freeze, Fuel, IsLevelStop, Own, StartPlanetPointY,
    StartPointY, BetweenPlanet, SpawnObjectPosition, SpawnPlanetPosition, Rocket, GameTunnel,
    Controller, Asteroid, StartAsteroidPointY, SpawnAsteroidPosition, AsteroidCount,
    AsteroidWaveCount, SpawnAsteroidWait, WaveAsteroidWait, SpawnBlackholeWait, BlackHole,
    SpawnBlackholePosition, StartBlackholePointY, SpawnNebulaWait, Nebula,
};

// Asteroid series begin about every 8 x 0.3 + 32 = 34.4 seconds. Black holes and nebulas both have
// a pace here, so each gets its own repeating routine.
constexpr LevelTable kTable{
    .planetPoolLength = 40,
    .pickUps = kPickUps,
    .startAsteroidPointY = 2000.0f,
    .asteroidWaveCount = 8,
    .asteroidCount = 80,
    .spawnAsteroidWait = 0.3f,
    .waveAsteroidWait = 32.0f,
    .spawnBlackholeWait = 20.0f,
    .startBlackholePointY = 2000.0f,
    .spawnNebulaWait = 15.0f,
    .fields = kFields,
};

}  // namespace

// The night timings are this class's own fields, outside what the base constructor takes from the
// table, so they are set here.
LevelSix::LevelSix() : LevelGenerator(kTable) {
  nightWait = 40.0f;
  nightTime = 25.0f;
}

// The flashlight template is taken before the night routine starts, so it is already in place when
// that routine first runs.
void LevelSix::StartOwn(GameController& gameController) {
  flashlight = StaticPrefabs::flashlight;
  gameController.StartRoutine(NightRoutine());
}

// Visited between isLevelStop and startPlanetPointY, where kFields lists Own.
void LevelSix::ReflectOwn(sl::FieldVisitor& v) {
  SL_FIELD(isFlashlightsGenerate);
  SL_FIELD(nightWait);
  SL_FIELD(nightTime);
  SL_FIELD(flashlight);
}

// The base's shared_from_this gives a LevelGenerator pointer. The cast shares the same ownership
// and is valid because the object is a LevelSix.
sl::Routine LevelSix::NightRoutine() {
  return NightCycle::Night(std::static_pointer_cast<LevelSix>(shared_from_this()));
}

// StartOwn starts only the night routine, so this one needs a start of its own.
sl::Routine LevelSix::FlashlightRoutine() {
  return NightCycle::Batteries(std::static_pointer_cast<LevelSix>(shared_from_this()));
}

void LevelSix::SpawnFlashlight() { NightCycle::PlaceBattery(*this); }

}  // namespace starlift
