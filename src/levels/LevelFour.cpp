/*
 * Sets out the level as constant tables that LevelGenerator interprets: one for pick-up pace,
 * height and turn, one for the visited fields, and one joining them to the pool and hazard
 * settings.
 */
#include "levels/LevelFour.h"

#include "levels/BlackHoleField.h"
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
    {PickUpKind::Booster, 4.0f, -50.0f, 0.0f, PickUpPlacement::kBoosterTurn},
    {PickUpKind::Freeze, 5.0f, 0.0f, 20.0f, PickUpPlacement::kFreezeTurn},
};

// The black hole's template is listed without any pace or position fields, since the hole is
// placed once and not by a routine.
constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Booster, Freeze, Fuel, IsLevelStop, StartPlanetPointY,
    StartPointY, BetweenPlanet, SpawnObjectPosition, SpawnPlanetPosition, Rocket, BlackHole,
    GameTunnel, Controller, Asteroid, StartAsteroidPointY, SpawnAsteroidPosition,
    AsteroidCount, AsteroidWaveCount, SpawnAsteroidWait, WaveAsteroidWait,
};

// Setting blackHoleBesideX is enough to make Create both take the black-hole template and place
// the hole, at x = -300. Asteroid series begin about every 8 x 0.3 + 28 = 30.4 seconds.
constexpr LevelTable kTable{
    .planetPoolLength = 32,
    .pickUps = kPickUps,
    .startAsteroidPointY = 2000.0f,
    .asteroidWaveCount = 8,
    .asteroidCount = 80,
    .spawnAsteroidWait = 0.3f,
    .waveAsteroidWait = 28.0f,
    .blackHoleBesideX = BlackHoleField::kLevelFourX,
    .fields = kFields,
};

}  // namespace

// The base keeps a reference to kTable, not a copy, which works because the table has static
// storage.
LevelFour::LevelFour() : LevelGenerator(kTable) {}

}  // namespace starlift
