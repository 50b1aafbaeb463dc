#pragma once
// What sets one level apart from the others, as data: its planet pool, its pick-up kinds
// with their paces, heights and turns, its hazards with their counts and waits, and its
// fields in the order tools list them. LevelGenerator runs a level from its table; each
// level class holds one, next to what is truly its own.
#include <cstddef>
#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace starlift {

enum class PickUpKind { Fuel, HyperJump, Shield, Booster, Freeze };

/// One pick-up kind of a level: an item every `pace` seconds (the first at once), between
/// `startPointY` + `low` and `startPointY` + `high` above the rocket, turned by `turn`
/// (Euler angles in degrees).
struct PickUpRule {
  PickUpKind kind;
  float pace;
  float low;
  float high;
  sl::Vector3 turn;
};

/// The fields of a generator, for Reflect; each names the field of that name. `Own`
/// stands for the level's own fields.
enum class LevelField {
  Planets, Shield, HyperJump, Booster, Freeze, Nebula, Fuel, Asteroid, BlackHole, Rocket,
  Controller, IsLevelStop, GameTunnel, StartPlanetPointY, StartPointY, BetweenPlanet,
  SpawnPlanetPosition, SpawnObjectPosition, StartAsteroidPointY, SpawnAsteroidPosition,
  AsteroidCount, AsteroidWaveCount, SpawnAsteroidWait, WaveAsteroidWait, SpawnBlackholeWait,
  SpawnBlackholePosition, StartBlackholePointY, SpawnNebulaWait, Own,
};

struct LevelTable {
  /// How many of the registry's planets the level draws from.
  size_t planetPoolLength = 0;
  /// Planets placed at once when the level begins.
  int countOfFirstPlanets = 3;
  /// The pick-up kinds, in the order Create starts their routines.
  std::span<const PickUpRule> pickUps;

  /// Series of `asteroidWaveCount` waves; no asteroids when it is 0.
  float startAsteroidPointY = 0.0f;
  int asteroidWaveCount = 0;
  int asteroidCount = 0;
  float spawnAsteroidWait = 0.0f;
  float waveAsteroidWait = 0.0f;

  /// One black hole at this x beside the corridor when the level begins.
  std::optional<float> blackHoleBesideX;
  /// A black hole every `spawnBlackholeWait` seconds, the first at once; none when 0.
  float spawnBlackholeWait = 0.0f;
  float startBlackholePointY = 0.0f;

  /// A single nebula when the level begins.
  bool oneNebula = false;
  /// A nebula every `spawnNebulaWait` seconds, the first at once; none when 0.
  float spawnNebulaWait = 0.0f;

  /// The level's fields in the game's declaration order.
  std::span<const LevelField> fields;
};

}  // namespace starlift
