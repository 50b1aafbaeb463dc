/*
 * Ties the game's content to the platform's registries: templates and sounds, operations callable
 * by name, and scene builders. RegisterAll runs the three groups in that order, and each can also
 * be run alone. Some assets are made at once, while others are handed over as a list of paths with
 * the function that makes them.
 */
#include "content/ContentRegistry.h"

#include "content/AsteroidTemplate.h"
#include "content/CrashBurst.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/GameSounds.h"
#include "content/HazardTemplates.h"
#include "content/MenuScene.h"
#include "content/PanelLook.h"
#include "content/PickUpPop.h"
#include "content/PickupTemplates.h"
#include "content/PlanetTemplates.h"
#include "content/RocketTemplates.h"
#include "frontend/FrontendOperations.h"
#include "hud/PowerUpOperations.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "rocket/CameraMoving.h"
#include "rocket/RocketFly.h"
#include "rocket/SliderMove.h"
#include "rocket/Soplo.h"
#include "rocket/UFORotate.h"
#include "runsetup/GameController.h"
#include "shared/SceneIndex.h"
#include "world/Asteroid.h"
#include "world/BlackHole.h"
#include "world/PassingZone.h"
#include "world/PickUpOperations.h"
#include "world/Planet.h"

namespace starlift {

void ContentRegistry::RegisterAll() {
  RegisterAssets();
  RegisterOperations();
  RegisterScenes();
}

void ContentRegistry::RegisterAssets() {
  // Sounds first: templates and scenes attach them. What only a run uses is registered
  // after the menu's first picture, or when first asked for (Resources::RegisterLater).
  GameSounds::Register();
  PlanetTemplates::Register();
  sl::Resources::RegisterLater({AsteroidTemplate::kPath}, &AsteroidTemplate::Register);
  // One function makes the templates for both paths, so both are listed for a request by either
  // path to lead to it.
  sl::Resources::RegisterLater({HazardTemplates::kBlackHolePath, HazardTemplates::kNebulaPath},
                               &HazardTemplates::Register);
  RocketTemplates::Register();
  // A new pickup made by PickupTemplates::Register needs its path in this list too.
  sl::Resources::RegisterLater({PickupTemplates::kFuelPath, PickupTemplates::kShieldPath,
                                PickupTemplates::kHyperJumpPath, PickupTemplates::kBoosterPath,
                                PickupTemplates::kFreezePath, PickupTemplates::kFlashlightPath},
                               &PickupTemplates::Register);
}

// Each class names its own operations; CrashBurst, for one, registers "Play". A class left out
// here has none of them registered by this call.
void ContentRegistry::RegisterOperations() {
  RocketFly::RegisterOperations();
  GameController::RegisterOperations();
  SliderMove::RegisterOperations();
  CameraMoving::RegisterOperations();
  Soplo::RegisterOperations();
  UFORotate::RegisterOperations();
  CrashBurst::RegisterOperations();
  PickUpPop::RegisterOperations();
  PanelLook::RegisterOperations();
  Planet::RegisterOperations();
  PassingZone::RegisterOperations();
  Asteroid::RegisterOperations();
  BlackHole::RegisterOperations();
  FrontendOperations::Register();
  PowerUpOperations::Register();
  PickUpOperations::Register();
}

// Only the builders' addresses are passed, so no scene is built here. The index is what a scene is
// registered under, so the three must differ.
void ContentRegistry::RegisterScenes() {
  sl::SceneManager::Register(SceneIndex::kMenu, "Menu", &MenuScene::Build);
  sl::SceneManager::Register(SceneIndex::kGame, "Game", &GameScene::Build);
  sl::SceneManager::Register(SceneIndex::kGameOver, "GameOver", &GameOverScene::Build);
}

}  // namespace starlift
