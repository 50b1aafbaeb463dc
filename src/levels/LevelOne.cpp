#include "levels/LevelOne.h"

#include "levels/PickUpPlacement.h"
#include "platform/render/Material.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {

using enum LevelField;
constexpr sl::Vector3 kLying = PickUpPlacement::kLying;

// Pace in seconds; height from startPointY + low to startPointY + high above the rocket.
constexpr PickUpRule kPickUps[] = {
    {PickUpKind::Fuel, 5.0f, -100.0f, 0.0f, kLying},
    {PickUpKind::HyperJump, 7.0f, -20.0f, 0.0f, kLying},
    {PickUpKind::Shield, 4.0f, -50.0f, 0.0f, kLying},
};

constexpr LevelField kFields[] = {
    Planets, Shield, HyperJump, Rocket, IsLevelStop, GameTunnel, StartPlanetPointY,
    StartPointY, BetweenPlanet, SpawnPlanetPosition, SpawnObjectPosition, Fuel, Controller,
};

constexpr LevelTable kTable{
    .planetPoolLength = 8,
    .countOfFirstPlanets = 7,
    .pickUps = kPickUps,
    .fields = kFields,
};

}  // namespace

LevelOne::LevelOne() : LevelGenerator(kTable) {}

void LevelOne::OnFirstPlanet() {
  for (const sl::Ref<sl::GameObject>* item : {&fuel, &shield, &hyperJump})
    PickUpPlacement::Place(*this, *item, PickUpPlacement::kFirstPlanetHeight, kLying);
}

void LevelOne::StartOwn(GameController& gameController) {
  // Whatever a previous run's night left on the shared sky material.
  if (gameController.skyMaterial)
    gameController.skyMaterial->SetFloat("_Exposure", StaticPrefabs::skyIntensity);
}

}  // namespace starlift
