#include "content/RocketTemplates.h"

#include <memory>

#include "content/CrashBurst.h"
#include "content/FlameFlicker.h"
#include "content/HullLamp.h"
#include "content/PhysicsLayers.h"
#include "content/PickUpPop.h"
#include "content/RocketBank.h"
#include "content/RocketParts.h"
#include "content/RunHaptics.h"
#include "content/ShieldSphere.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Joystick.h"
#include "rocket/RocketFly.h"
#include "rocket/RunEndWitness.h"
#include "rocket/Soplo.h"
#include "rocket/UFORotate.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

RocketTemplates::SharedLook RocketTemplates::MakeLook() {
  SharedLook look;
  look.hull = sl::Material::Create("RocketHull", sl::MaterialKind::Lit, {255, 255, 255, 255});
  look.hull->specular = 0.4f;
  look.hull->shininess = 32.0f;
  look.flame = sl::Material::Create("RocketFlame", sl::MaterialKind::Additive, {255, 255, 255, 255});
  look.flame->SetFloat("_Softness", 0.6f);
  look.trail = sl::Material::Create("RocketTrail", sl::MaterialKind::Additive, {255, 255, 255, 255});
  look.trail->SetFloat("_Softness", 1.0f);

  look.shard = sl::MeshFactory::Make("CrashShard", sl::MeshFactory::Box(sl::Vector3(0.5f, 0.18f, 0.32f)));
  look.ball = sl::MeshFactory::Make("CrashFlash", sl::MeshFactory::Sphere(20, 12));
  look.ring = sl::MeshFactory::Make("PickUpRing", sl::MeshFactory::Torus(0.09f, 40, 8));
  look.shardSurface = sl::Material::Create("CrashShard", sl::MaterialKind::Lit, {190, 196, 210, 255});
  look.shardSurface->emission = {90, 38, 10, 255};  // still hot
  look.spark = sl::Material::Create("CrashSpark", sl::MaterialKind::Additive, {255, 170, 60, 255});
  look.flash = sl::Material::Create("CrashFlash", sl::MaterialKind::Additive, {255, 214, 150, 255});
  look.flash->SetFloat("_Softness", 1.2f);
  look.pop = sl::Material::Create("PickUpPop", sl::MaterialKind::Additive, {190, 255, 220, 190});
  return look;
}

namespace {

/// Pops the sphere up, breathes while the shield holds, and flutters in its last second:
/// seven seconds at speed 1, which the shield's playback speed stretches to its duration.
sl::AnimationClip ShieldClip() {
  sl::AnimationClip clip(RocketTemplates::kShieldClip);
  clip.ScaleKey(0.0f, sl::Vector3(0.6f))
      .ScaleKey(0.25f, sl::Vector3(1.08f))
      .ScaleKey(0.4f, sl::Vector3(1.0f));
  for (int i = 1; i <= 5; ++i)
    clip.ScaleKey(0.4f + 1.1f * static_cast<float>(i) - 0.55f, sl::Vector3(1.04f))
        .ScaleKey(0.4f + 1.1f * static_cast<float>(i), sl::Vector3(1.0f));
  for (int i = 0; i < 4; ++i)
    clip.ScaleKey(6.1f + 0.22f * static_cast<float>(i), sl::Vector3(0.92f))
        .ScaleKey(6.21f + 0.22f * static_cast<float>(i), sl::Vector3(1.02f));
  clip.ScaleKey(7.0f, sl::Vector3(1.0f));
  return clip;
}

}  // namespace

sl::GameObject& RocketTemplates::Build(const RocketDesign& design, const SharedLook& look) {
  sl::GameObject& root = sl::Resources::CreateTemplate(Path(design.name), design.name);
  root.tag = "Rocket";
  root.layer = PhysicsLayers::kRocket;

  auto& fly = root.AddComponent<RocketFly>();
  fly.fuel = 1.0f;
  fly.score = 0;
  fly.isGameOver = false;
  fly.isShieldActive = false;
  fly.lightPower = kLightPower;

  auto& body = root.AddComponent<sl::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  if (design.hitbox == RocketDesign::Hitbox::Capsule) {
    auto& capsule = root.AddComponent<sl::CapsuleCollider>();
    capsule.radius = design.hitboxSize.x;
    capsule.height = design.hitboxSize.y;
    capsule.direction = static_cast<int>(design.hitboxSize.z);
    capsule.center = design.hitboxCentre;
  } else {
    auto& box = root.AddComponent<sl::BoxCollider>();
    box.size = design.hitboxSize;
    box.center = design.hitboxCentre;
  }

  sl::GameObject& model = root.CreateChild("Model");
  model.transform().SetLocalEulerAngles(design.modelEuler);
  model.AddComponent<sl::MeshRenderer>(sl::MeshFactory::Make(design.name, design.hull), look.hull)
      .fadesNearCamera = false;
  if (design.spins) model.AddComponent<UFORotate>();

  // The flame's rest pose in the world: hanging straight down, or straight back on the bus
  // (the flight model turns it the same way while it steers).
  const bool pointsBack = design.name.find("StarBus") != std::string::npos;
  const sl::Quaternion rest = sl::Euler(pointsBack ? -90.0f : 0.0f, 0.0f, 0.0f);
  sl::GameObject& flame = model.CreateChild("Flame");
  flame.transform().localPosition = design.nozzle;
  flame.transform().localRotation = glm::inverse(sl::Euler(design.modelEuler)) * rest;
  flame.AddComponent<sl::MeshRenderer>(
      sl::MeshFactory::Make(design.name + "-flame",
                            RocketParts::Flame(design.flameLength, design.flameWidth)),
      look.flame).fadesNearCamera = false;
  flame.AddComponent<Soplo>();
  flame.AddComponent<FlameFlicker>();
  sl::GameObject& trail = flame.CreateChild("Trail");
  trail.transform().localPosition = sl::Vector3(0.0f, -design.flameLength * 0.6f, 0.0f);
  trail.transform().localScale = sl::Vector3(1.0f, 1.5f, 1.0f);  // pictures and the ghost: a short one
  trail.AddComponent<sl::MeshRenderer>(
      sl::MeshFactory::Make(design.name + "-trail", RocketParts::Trail(design.flameWidth * 0.45f)), look.trail)
      .fadesNearCamera = false;

  sl::GameObject& shield = root.CreateChild("ShieldSphere");
  shield.transform().localPosition = design.hitboxCentre;
  shield.transform().localScale = sl::Vector3(design.shieldDiameter);
  ShieldSphere::Dress(shield);
  for (sl::MeshRenderer* renderer : shield.GetComponentsInChildren<sl::MeshRenderer>(true))
    renderer->fadesNearCamera = false;
  sl::AnimationClip clip = ShieldClip();
  // Scale keys are absolute: size them to this rocket's sphere.
  for (auto& track : clip.tracks)
    for (auto& key : track.keys) key.value *= design.shieldDiameter;
  shield.AddComponent<sl::Animation>().AddClip(std::move(clip));
  shield.SetActive(false);

  sl::GameObject& lamp = root.CreateChild("Flashlight");
  lamp.transform().localPosition = design.lamp;
  lamp.transform().SetLocalEulerAngles(sl::Vector3(-90.0f, 0.0f, 0.0f));  // +Z up the tunnel
  // At night this beam is all the player sees by: a planet 350 ahead (three and a half
  // seconds at the start speed) still gets about three quarters of its strength, and it is
  // gone by 900, so the far corridor stays dark. 150 ahead the cone spans the picture's width
  // but not its height, so its edge shows on near planets. The panel sets the intensity from
  // the charge.
  auto& light = lamp.AddComponent<sl::Light>(sl::LightType::Spot);
  light.color = {255, 240, 210, 255};
  light.intensity = 1.0f;
  light.range = kBeamRange;
  light.spotAngle = kBeamAngle;
  lamp.SetActive(false);

  fly.shieldSphere = sl::Ref<sl::GameObject>(&shield);
  fly.flashlight = sl::Ref<sl::GameObject>(&lamp);

  auto& crash = root.AddComponent<CrashBurst>();
  crash.shardMesh = look.shard;
  crash.flashMesh = look.ball;
  crash.shardMaterial = look.shardSurface;
  crash.sparkMaterial = look.spark;
  crash.flashMaterial = look.flash;
  auto& pop = root.AddComponent<PickUpPop>();
  pop.ringMesh = look.ring;
  pop.ringMaterial = look.pop;
  root.AddComponent<HullLamp>();
  root.AddComponent<RunEndWitness>();
  root.AddComponent<RunHaptics>();
  auto& bank = root.AddComponent<RocketBank>();
  bank.model = sl::Ref<sl::GameObject>(&model);
  bank.flame = sl::Ref<sl::GameObject>(&flame);
  bank.trail = sl::Ref<sl::GameObject>(&trail);
  return root;
}

void RocketTemplates::Register() {
  // One hull, flame and shield material for all ten: each model's mesh is its own batch.
  // Each is built when first asked for (the menu's model at once), the others one at a
  // time after the menu's first picture.
  auto look = std::make_shared<const SharedLook>(MakeLook());
  for (const char* name : StaticPrefabs::kRocketNames)
    sl::Resources::RegisterLater({Path(name)}, [look, name] { Build(RocketModels::Design(name), *look); });
}

}  // namespace starlift
