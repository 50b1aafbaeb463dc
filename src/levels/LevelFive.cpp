/*
 * Describes the level as constant data and hands it to LevelGenerator, which does the work. Create
 * reads the table to choose templates and routines, and Reflect walks its field list.
 */
#include "levels/LevelFive.h"

#include "levels/PickUpPlacement.h"

namespace starlift {

namespace {

using enum LevelField;
constexpr sl::Vector3 kLying = PickUpPlacement::kLying;

// Pace in seconds; height from startPointY + low to startPointY + high above the rocket.
constexpr PickUpRule kPickUps[] = {
    {PickUpKind::Fuel, 5.0f, 0.0f, 0.0f, kLying},
    {PickUpKind::HyperJump, 7.0f, -20.0f, 0.0f, kLying},
    {PickUpKind::Shield, 4.0f, -70.0f, 0.0f, kLying},
    {PickUpKind::Booster, 6.0f, -50.0f, 0.0f, PickUpPlacement::kBoosterTurn},
    {PickUpKind::Freeze, 4.0f, 0.0f, 20.0f, kLying},
};

// The order here is the order in which Reflect visits the fields. A field left out is not visited,
// even if the generator holds a value for it.
constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Booster, Freeze, Nebula, Fuel, IsLevelStop,
    SpawnBlackholeWait, BlackHole, SpawnBlackholePosition, StartBlackholePointY,
    StartPlanetPointY, StartPointY, BetweenPlanet, SpawnObjectPosition, SpawnPlanetPosition,
    Rocket, GameTunnel, Controller, Asteroid, StartAsteroidPointY, SpawnAsteroidPosition,
    AsteroidCount, AsteroidWaveCount, SpawnAsteroidWait, WaveAsteroidWait,
};

// A series is 8 x 80 = 640 asteroids with 8 x 0.3 = 2.4 seconds of waits, so with the 30-second
// pause a new one begins about every 32.4 seconds.
constexpr LevelTable kTable{
    .planetPoolLength = 40,
    .pickUps = kPickUps,
    .startAsteroidPointY = 2000.0f,
    .asteroidWaveCount = 8,
    .asteroidCount = 80,
    .spawnAsteroidWait = 0.3f,
    .waveAsteroidWait = 30.0f,
    .spawnBlackholeWait = 25.0f,
    .startBlackholePointY = 2000.0f,
    .oneNebula = true,
    .fields = kFields,
};

}  // namespace

LevelFive::LevelFive() : LevelGenerator(kTable) {}

}  // namespace starlift
