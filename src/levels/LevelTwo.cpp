/*
 * Builds level two's table at compile time and passes it to the LevelGenerator constructor, which
 * is the only code this level adds.
 */
#include "levels/LevelTwo.h"

#include "levels/PickUpPlacement.h"

namespace starlift {

namespace {

using enum LevelField;
constexpr sl::Vector3 kLying = PickUpPlacement::kLying;

// Pace in seconds; height from startPointY + low to startPointY + high above the rocket.
constexpr PickUpRule kPickUps[] = {
    {PickUpKind::Fuel, 5.0f, -100.0f, 0.0f, kLying},
    {PickUpKind::HyperJump, 6.0f, -20.0f, 0.0f, kLying},
    {PickUpKind::Shield, 4.0f, -50.0f, 0.0f, kLying},
};

// The order is what tools see. AsteroidWaveCount precedes AsteroidCount here, the reverse of level
// three.
constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Rocket, IsLevelStop, GameTunnel, StartPlanetPointY,
    StartPointY, BetweenPlanet, SpawnObjectPosition, SpawnPlanetPosition, Fuel, Asteroid,
    StartAsteroidPointY, SpawnAsteroidPosition, AsteroidWaveCount, AsteroidCount,
    SpawnAsteroidWait, WaveAsteroidWait, Controller,
};

// With blackHoleBesideX empty and the black hole and nebula settings at their defaults, this level
// gets neither.
constexpr LevelTable kTable{
    .planetPoolLength = 16,
    .pickUps = kPickUps,
    .startAsteroidPointY = 3000.0f,
    .asteroidWaveCount = 8,
    .asteroidCount = 70,
    .spawnAsteroidWait = 0.3f,
    .waveAsteroidWait = 25.0f,
    .fields = kFields,
};

}  // namespace

LevelTwo::LevelTwo() : LevelGenerator(kTable) {}

}  // namespace starlift
