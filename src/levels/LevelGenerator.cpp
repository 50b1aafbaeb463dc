/*
 * Runs a level from its LevelTable: Create copies the object templates the table calls for out of
 * StaticPrefabs into the level's fields, then starts the placing routines on the game controller.
 * Those routines work on the same fields as the code here, so templates, rocket and distances must
 * be in place before the first one starts. They are handed shared_from_this(), which needs a
 * generator already owned by a shared_ptr. Destroy only raises a flag, and the generator lives on
 * until the last routine lets go of it.
 */
#include "levels/LevelGenerator.h"

#include "levels/AsteroidWaves.h"
#include "levels/BlackHoleField.h"
#include "levels/NebulaField.h"
#include "levels/PickUpPlacement.h"
#include "levels/PlanetField.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {

// A coroutine with an empty body, so a caller asking for a hazard the level lacks still gets a
// routine it can start.
sl::Routine Nothing() { co_return; }

// Source side of the copy in Create; its cases must pair up with those of TemplateOf, or a kind
// would be placed with another kind's template.
const sl::Ref<sl::GameObject>& RegistryTemplateOf(PickUpKind kind) {
  switch (kind) {
    case PickUpKind::Fuel: return StaticPrefabs::fuel;
    case PickUpKind::HyperJump: return StaticPrefabs::hyperJump;
    case PickUpKind::Shield: return StaticPrefabs::shield;
    case PickUpKind::Booster: return StaticPrefabs::booster;
    case PickUpKind::Freeze: break;
  }
  return StaticPrefabs::freeze;
}

}  // namespace

// The pool gets its length here but only empty references; Create fills them. Hazard numbers are
// copied into fields the running routines read, while whether a hazard runs at all is decided from
// table_.
LevelGenerator::LevelGenerator(const LevelTable& table)
    : planets(table.planetPoolLength),
      startAsteroidPointY(table.startAsteroidPointY),
      asteroidCount(table.asteroidCount),
      asteroidWaveCount(table.asteroidWaveCount),
      spawnAsteroidWait(table.spawnAsteroidWait),
      waveAsteroidWait(table.waveAsteroidWait),
      spawnBlackholeWait(table.spawnBlackholeWait),
      startBlackholePointY(table.startBlackholePointY),
      spawnNebulaWait(table.spawnNebulaWait),
      table_(table) {}

void LevelGenerator::Create(GameController& gameController, sl::Ref<sl::GameObject> rocketObject) {
  rocket = rocketObject;
  gameTunnel = kGameTunnel;
  startPlanetPointY = kStartPlanetPointY;
  startPointY = kStartPointY;
  betweenPlanet = kBetweenPlanet;
  // Bounded by both sizes: a pool of 8 takes the registry's first 8, and with a registry of 5 the
  // last three slots would stay empty.
  for (size_t i = 0; i < planets.size() && i < StaticPrefabs::planets.size(); ++i)
    planets[i] = StaticPrefabs::planets[i];
  for (const PickUpRule& rule : table_.pickUps)
    TemplateOf(rule.kind) = RegistryTemplateOf(rule.kind);
  const bool asteroids = table_.asteroidWaveCount > 0;
  const bool pacedBlackHoles = table_.spawnBlackholeWait > 0.0f;
  const bool pacedNebulas = table_.spawnNebulaWait > 0.0f;
  if (asteroids) asteroid = StaticPrefabs::asteroid;
  // Tests whether the optional holds a value, not the value itself, so an x of 0 would still count
  // as a black hole.
  if (pacedBlackHoles || table_.blackHoleBesideX) blackHole = StaticPrefabs::blackHole;
  if (pacedNebulas || table_.oneNebula) nebula = StaticPrefabs::nebula;
  controller = sl::Ref<GameController>(&gameController);

  gameController.StartRoutine(SpawnPlanets());
  if (rocket)
    for (const PickUpRule& rule : table_.pickUps) gameController.StartRoutine(PickUpRoutine(rule));
  // Comes after the shared fields are filled, so an override may rely on the rocket and the
  // templates.
  StartOwn(gameController);
  if (asteroids) gameController.StartRoutine(SpawnAsteroidWaves());
  if (pacedBlackHoles) gameController.StartRoutine(SpawnBlackHoles());
  if (pacedNebulas) gameController.StartRoutine(SpawnNebulas());
  if (table_.blackHoleBesideX) AddBlackHole();
  if (table_.oneNebula) SpawnNebula();
}

// Stops nothing by itself: a sleeping routine sees the flag only after it wakes, and an asteroid
// series is finished first.
void LevelGenerator::Destroy() {
  controller.Reset();
  isLevelStop = true;
}

sl::Routine LevelGenerator::SpawnPlanets() {
  // A call through this member pointer is still virtual, so LevelOne's override runs.
  return PlanetField::Spawn(shared_from_this(), table_.countOfFirstPlanets,
                            &LevelGenerator::OnFirstPlanet);
}

// Pick-ups: each kind placed at once and then every `pace` seconds, at its own height
// above the rocket.
sl::Routine LevelGenerator::PickUpRoutine(const PickUpRule& rule) {
  // The lambda keeps a reference to the rule for as long as the routine runs, so the rule must be
  // an element of the table and not a local copy.
  return PickUpPlacement::Every(shared_from_this(), rule.pace,
                                [&rule](LevelGenerator& level) { level.PlacePickUp(rule); });
}

// Level one's fuel, with low -100, high 0 and startPointY 2000, lands 1900 to 2000 above the
// rocket.
void LevelGenerator::PlacePickUp(const PickUpRule& rule) {
  PickUpPlacement::Place(*this, TemplateOf(rule.kind),
                         {startPointY + rule.low, startPointY + rule.high}, rule.turn);
}

// Returns the field itself, so Create can assign through it and PlacePickUp sees the result.
sl::Ref<sl::GameObject>& LevelGenerator::TemplateOf(PickUpKind kind) {
  switch (kind) {
    case PickUpKind::Fuel: return fuel;
    case PickUpKind::HyperJump: return hyperJump;
    case PickUpKind::Shield: return shield;
    case PickUpKind::Booster: return booster;
    case PickUpKind::Freeze: break;
  }
  return freeze;
}

// Hazards.
sl::Routine LevelGenerator::SpawnAsteroidWaves() {
  if (table_.asteroidWaveCount == 0) return Nothing();
  return AsteroidWaves::Spawn(shared_from_this());
}

sl::Routine LevelGenerator::SpawnBlackHoles() {
  // A level with a single black hole beside the corridor has the template loaded too, so without
  // this check a wait of 0 would place another at every wake-up.
  if (table_.spawnBlackholeWait <= 0.0f) return Nothing();
  return BlackHoleField::Spawn(shared_from_this());
}

sl::Routine LevelGenerator::SpawnNebulas() {
  if (table_.spawnNebulaWait <= 0.0f) return Nothing();
  return NebulaField::Spawn(shared_from_this());
}

// Needs blackHoleBesideX to hold a value; Create checks that before calling.
void LevelGenerator::AddBlackHole() {
  BlackHoleField::PlaceBeside(*this, *table_.blackHoleBesideX);
}

void LevelGenerator::SpawnNebula() { NebulaField::Place(*this); }

void LevelGenerator::Reflect(sl::FieldVisitor& v) {
  for (const LevelField field : table_.fields) VisitField(v, field);
}

void LevelGenerator::VisitField(sl::FieldVisitor& v, LevelField field) {
  switch (field) {
    case LevelField::Planets: sl::VisitList(v, "planets", planets); return;
    case LevelField::Shield: SL_FIELD(shield); return;
    case LevelField::HyperJump: SL_FIELD(hyperJump); return;
    case LevelField::Booster: SL_FIELD(booster); return;
    case LevelField::Freeze: SL_FIELD(freeze); return;
    case LevelField::Nebula: SL_FIELD(nebula); return;
    case LevelField::Fuel: SL_FIELD(fuel); return;
    case LevelField::Asteroid: SL_FIELD(asteroid); return;
    case LevelField::BlackHole: SL_FIELD(blackHole); return;
    case LevelField::Rocket: SL_FIELD(rocket); return;
    case LevelField::Controller: SL_FIELD(controller); return;
    case LevelField::IsLevelStop: SL_FIELD(isLevelStop); return;
    case LevelField::GameTunnel: SL_FIELD(gameTunnel); return;
    case LevelField::StartPlanetPointY: SL_FIELD(startPlanetPointY); return;
    case LevelField::StartPointY: SL_FIELD(startPointY); return;
    case LevelField::BetweenPlanet: SL_FIELD(betweenPlanet); return;
    case LevelField::SpawnPlanetPosition: SL_FIELD(spawnPlanetPosition); return;
    case LevelField::SpawnObjectPosition: SL_FIELD(spawnObjectPosition); return;
    case LevelField::StartAsteroidPointY: SL_FIELD(startAsteroidPointY); return;
    case LevelField::SpawnAsteroidPosition: SL_FIELD(spawnAsteroidPosition); return;
    case LevelField::AsteroidCount: SL_FIELD(asteroidCount); return;
    case LevelField::AsteroidWaveCount: SL_FIELD(asteroidWaveCount); return;
    case LevelField::SpawnAsteroidWait: SL_FIELD(spawnAsteroidWait); return;
    case LevelField::WaveAsteroidWait: SL_FIELD(waveAsteroidWait); return;
    case LevelField::SpawnBlackholeWait: SL_FIELD(spawnBlackholeWait); return;
    case LevelField::SpawnBlackholePosition: SL_FIELD(spawnBlackholePosition); return;
    case LevelField::StartBlackholePointY: SL_FIELD(startBlackholePointY); return;
    case LevelField::SpawnNebulaWait: SL_FIELD(spawnNebulaWait); return;
    // Visited at the place Own takes in the table's list, so a level's own fields can stand
    // between shared ones.
    case LevelField::Own: ReflectOwn(v); return;
  }
}

}  // namespace starlift
