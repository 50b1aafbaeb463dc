#include "content/GameScene.h"

#include "content/GameHud.h"
#include "content/HintOverlayUi.h"
#include "content/NightRim.h"
#include "content/PauseMenuUi.h"
#include "content/PhysicsLayers.h"
#include "content/PowerUpPanels.h"
#include "content/RunKeepsAwake.h"
#include "content/SpaceDust.h"
#include "hud/JoystickLayout.h"
#include "levels/LevelFactory.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "replay/GhostRocket.h"
#include "replay/RunRecorder.h"
#include "rocket/CameraMoving.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

void GameScene::Build(sl::Scene& scene) {
  // The run's catalogue of templates; those still waiting to be made are made now.
  StaticPrefabs::Initialize();
  PhysicsLayers::Apply(scene.System<sl::PhysicsWorld>());
  sl::GameObject& controllerObject = scene.CreateObject("GameController");
  auto& controller = controllerObject.AddComponent<GameController>();
  controller.levelMaker = &LevelFactory::Make;
  controllerObject.AddComponent<NightRim>();

  // Records the run (or plays a recording), and flies the best run's ghost beside it.
  sl::GameObject& replay = scene.CreateObject("Replay");
  replay.AddComponent<RunRecorder>();
  replay.AddComponent<RunKeepsAwake>();
  replay.AddComponent<GhostRocket>();

  sl::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().localPosition = CameraMoving::kOffset;
  cameraObject.transform().SetLocalEulerAngles(sl::Vector3(kCameraTilt, 0.0f, 0.0f));
  auto& camera = cameraObject.AddComponent<sl::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = kFarClip;
  camera.nearFadeStart = kNearFadeStart;
  camera.nearFadeEnd = kNearFadeEnd;
  cameraObject.AddComponent<CameraMoving>();

  // The sun shines up the tunnel from behind the camera, so the faces the camera sees (the
  // undersides of the rocket and the planets coming down at it) are the lit ones.
  sl::GameObject& sunObject = scene.CreateObject("Directional Light");
  sunObject.transform().SetLocalEulerAngles(sl::Vector3(-58.0f, 41.0f, 0.0f));
  auto& sun = sunObject.AddComponent<sl::Light>(sl::LightType::Directional);
  sun.color = {255, 246, 232, 255};
  sun.intensity = 1.0f;  // daylight; dawn after each night comes back to this

  // A deep blue tint keeps daylight space dark behind the bright planets.
  auto sky = sl::Material::Create("Sky", sl::MaterialKind::Sky, {165, 182, 236, 255});
  sky->SetFloat("_Exposure", StaticPrefabs::skyIntensity);
  sl::RenderSettings& look = sl::RenderSettings::Of(scene);
  look.skybox = sky;
  look.ambientColor = {52, 58, 80, 255};

  sl::GameObject& dust = scene.CreateObject("SpaceDust");
  auto& specks = dust.AddComponent<SpaceDust>();
  specks.mesh = sl::MeshFactory::Make("dust", sl::MeshFactory::Box(sl::Vector3(0.12f, 1.0f, 0.12f)));
  specks.material = sl::Material::Create("Dust", sl::MaterialKind::Additive, {180, 205, 255, 150});

  const GameHud::Parts hud = GameHud::Build(scene);
  if (hud.canvas != nullptr) PowerUpPanels::Build(*hud.canvas);
  if (hud.canvas != nullptr) PauseMenuUi::Build(scene, *hud.canvas);
  if (hud.canvas != nullptr) {
    // The player's side and size for the stick, read when the run starts.
    sl::GameObject& canvas = *hud.canvas;
    auto& layout = canvas.AddComponent<JoystickLayout>();
    auto rect = [&canvas](const char* name) {
      sl::GameObject* found = canvas.Find(name);
      return sl::Ref<sl::RectTransform>(found ? found->GetComponent<sl::RectTransform>() : nullptr);
    };
    layout.joystick = rect("Joystick");
    layout.above = {rect("HudSlider")};
    for (const char* panel : {"ShieldPanel", "FreezePanel", "HyperJumpPanel", "FlashlightPanel", "BoostPanel"})
      layout.opposite.push_back(rect(panel));
  }
  if (hud.canvas != nullptr) HintOverlayUi::Build(scene, *hud.canvas);

  controller.camera = sl::Ref<sl::GameObject>(&cameraObject);
  controller.light = sl::Ref<sl::GameObject>(&sunObject);
  controller.skyMaterial = sky;
  controller.textLevelChange = sl::Ref<sl::Text>(hud.banner);
}

}  // namespace starlift
