/*
 * Supplies level three's constants to LevelGenerator: the pick-up and field arrays are gathered in
 * one compile-time LevelTable, which the constructor hands to the base class. The table holds only
 * spans of those arrays, so they must live as long as it does, which namespace scope gives them.
 */
#include "levels/LevelThree.h"

#include "levels/BlackHoleField.h"
#include "levels/PickUpPlacement.h"

namespace starlift {

namespace {

using enum LevelField;
constexpr sl::Vector3 kLying = PickUpPlacement::kLying;

// Pace in seconds; height from startPointY + low to startPointY + high above the rocket.
constexpr PickUpRule kPickUps[] = {
    {PickUpKind::Fuel, 5.0f, 0.0f, 0.0f, kLying},
    {PickUpKind::HyperJump, 6.0f, -20.0f, 0.0f, kLying},
    {PickUpKind::Shield, 3.0f, -70.0f, 0.0f, kLying},
    {PickUpKind::Booster, 3.0f, -50.0f, 0.0f, PickUpPlacement::kBoosterTurn},
};

constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Booster, IsLevelStop, StartPlanetPointY, StartPointY,
    BetweenPlanet, SpawnObjectPosition, SpawnPlanetPosition, Rocket, BlackHole, GameTunnel,
    Controller, Fuel, Asteroid, StartAsteroidPointY, SpawnAsteroidPosition, AsteroidCount,
    AsteroidWaveCount, SpawnAsteroidWait, WaveAsteroidWait,
};

// Initialisers must follow LevelTable's declaration order. Members left out keep their defaults,
// so spawnBlackholeWait stays 0 and no further black holes follow.
constexpr LevelTable kTable{
    .planetPoolLength = 24,
    .pickUps = kPickUps,
    .startAsteroidPointY = 2000.0f,
    .asteroidWaveCount = 8,
    .asteroidCount = 80,
    .spawnAsteroidWait = 0.3f,
    .waveAsteroidWait = 27.0f,
    .blackHoleBesideX = BlackHoleField::kLevelThreeX,
    .fields = kFields,
};

}  // namespace

LevelThree::LevelThree() : LevelGenerator(kTable) {}

}  // namespace starlift
