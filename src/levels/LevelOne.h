#pragma once
// Level one (level number 0): planets from the first 8 of the pool, fuel, shield and hyper
// jump. Its first seven planets each come with one of each of those pick-ups, and it
// resets the sky to daylight, so every run starts in the light.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "runsetup/GameController.h"
#include "runsetup/ILevel.h"

namespace starlift {

class LevelOne : public ILevel, public std::enable_shared_from_this<LevelOne> {
 public:
  static constexpr size_t kPlanetPoolLength = 8;
  static constexpr int kCountOfFirstPlanets = 7;

  LevelOne();
  void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) override;
  void Destroy() override;
  void Reflect(sl::FieldVisitor& v) override;

  /// A new planet routine, for Create to start.
  sl::Routine SpawnPlanets();
  sl::Routine SpawnFuelRoutine();
  sl::Routine SpawnHyperJumpRoutine();
  sl::Routine SpawnShieldRoutine();

  // --- fields ---
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> shield;
  sl::Ref<sl::GameObject> hyperJump;
  sl::Ref<sl::GameObject> rocket;
  bool isLevelStop = false;
  float gameTunnel = 0.0f;
  float startPlanetPointY = 0.0f;
  float startPointY = 0.0f;
  float betweenPlanet = 0.0f;
  sl::Vector3 spawnPlanetPosition{0.0f};
  sl::Vector3 spawnObjectPosition{0.0f};
  sl::Ref<sl::GameObject> fuel;
  sl::Ref<GameController> controller;

 private:
  /// The pick-ups that come with each of the first planets.
  void SpawnFirstPlanetPickUps();
  /// One pick-up; `isFirst` places it low, among the first planets.
  void SpawnFuel(bool isFirst);
  void SpawnShield(bool isFirst);
  void SpawnHyperJump(bool isFirst);
};

}  // namespace starlift
