#pragma once
// What the six level generators share: the fields, Create and Destroy, the planet,
// pick-up and hazard routines and the stop flag that ends them, all driven by the level's
// LevelTable. A level class passes its table and adds what is its own through the hooks.
#include <memory>
#include <vector>

#include "levels/LevelTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "runsetup/ILevel.h"

namespace starlift {

class GameController;

class LevelGenerator : public ILevel, public std::enable_shared_from_this<LevelGenerator> {
 public:
  /// Half-width of the corridor for placement (the rocket's own steering bound is wider).
  static constexpr float kGameTunnel = 250.0f;
  /// Height above the rocket at which regular planets appear.
  static constexpr float kStartPlanetPointY = 2000.0f;
  /// Reference height above the rocket for pick-ups and nebulas.
  static constexpr float kStartPointY = 2000.0f;
  /// Climb between two planet placements.
  static constexpr float kBetweenPlanet = 200.0f;

  /// Takes the rocket, the placement constants, the pool and the templates the table
  /// names, then starts the routines: planets; the pick-ups in table order (only with a
  /// rocket); the level's own (StartOwn); asteroids, black holes, nebulas; and last the
  /// single black hole or nebula.
  void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) override;
  void Destroy() override;
  /// The table's fields, in its order.
  void Reflect(sl::FieldVisitor& v) override;

  // New routines, for Create (and tools) to start. A pick-up kind or hazard the level
  // does not have gives a routine that ends at once.
  sl::Routine SpawnPlanets();
  sl::Routine SpawnAsteroidWaves();
  sl::Routine SpawnBlackHoles();
  sl::Routine SpawnNebulas();

  // --- fields (each level lists its own in Reflect) ---
  /// The level's prefix of the registry's planet pool.
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> shield;
  sl::Ref<sl::GameObject> hyperJump;
  sl::Ref<sl::GameObject> booster;
  sl::Ref<sl::GameObject> freeze;
  sl::Ref<sl::GameObject> fuel;
  sl::Ref<sl::GameObject> asteroid;
  sl::Ref<sl::GameObject> blackHole;
  sl::Ref<sl::GameObject> nebula;
  sl::Ref<sl::GameObject> rocket;
  /// Host of the routines; cleared by Destroy.
  sl::Ref<GameController> controller;
  /// Raised by Destroy; every routine of the level ends at its next look at it.
  bool isLevelStop = false;
  float gameTunnel = 0.0f;
  float startPlanetPointY = 0.0f;
  float startPointY = 0.0f;
  float betweenPlanet = 0.0f;
  sl::Vector3 spawnPlanetPosition{0.0f};
  sl::Vector3 spawnObjectPosition{0.0f};
  /// Asteroid-wave height above the rocket.
  float startAsteroidPointY = 0.0f;
  sl::Vector3 spawnAsteroidPosition{0.0f};
  /// Asteroids per wave.
  int asteroidCount = 0;
  /// Waves per series.
  int asteroidWaveCount = 0;
  /// Seconds after each wave.
  float spawnAsteroidWait = 0.0f;
  /// Seconds after each series.
  float waveAsteroidWait = 0.0f;
  /// Seconds between black holes.
  float spawnBlackholeWait = 0.0f;
  sl::Vector3 spawnBlackholePosition{0.0f};
  /// Black-hole height above the rocket.
  float startBlackholePointY = 0.0f;
  /// Seconds between nebulas.
  float spawnNebulaWait = 0.0f;

 protected:
  /// Sizes the pool and takes the hazard settings from `table`, which outlives the level.
  explicit LevelGenerator(const LevelTable& table);

  /// Called by the planet routine for each of the first planets, after its height step.
  virtual void OnFirstPlanet() {}
  /// Starts what the level has beyond its table, after the pick-up routines and before
  /// the hazards.
  virtual void StartOwn(GameController& /*gameController*/) {}
  /// Visits the level's own fields, where its table lists LevelField::Own.
  virtual void ReflectOwn(sl::FieldVisitor& /*v*/) {}

 private:
  sl::Routine PickUpRoutine(const PickUpRule& rule);
  void PlacePickUp(const PickUpRule& rule);
  sl::Ref<sl::GameObject>& TemplateOf(PickUpKind kind);
  void VisitField(sl::FieldVisitor& v, LevelField field);
  void AddBlackHole();
  void SpawnNebula();

  const LevelTable& table_;
};

}  // namespace starlift
