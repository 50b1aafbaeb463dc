#pragma once
// Builds the pieces of a game scene that the rocket and the world objects rely on: the HUD
// under a "Canvas"-tagged object (seven labels, the fuel gauge, the sounds on them), the
// "Joystick"-tagged stick and a rocket (root tagged "Rocket" -> model -> flame).
// Each sound gets a clip named after it, so tests can tell which one played.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"
#include "rocket/Soplo.h"

namespace starlift::test {

struct TestHud {
  std::vector<sl::Text*> labels;  // in HUD order: score, speed, level, resource, game over, -, +1
  sl::Image* gauge = nullptr;
  sl::Joystick* joystick = nullptr;
};

inline void AddSound(sl::GameObject& go, const std::string& clipName) {
  auto& source = go.AddComponent<sl::AudioSource>();
  source.clip = sl::AudioClip::Create(clipName, std::vector<float>(441, 0.1f));
}

inline void AddClip(sl::GameObject& go, const std::string& clipName) {
  auto& anim = go.GetComponent<sl::Animation>() ? *go.GetComponent<sl::Animation>()
                                                : go.AddComponent<sl::Animation>();
  sl::AnimationClip clip(clipName);
  clip.ScaleKey(0.0f, sl::Vector3(1.0f)).ScaleKey(1.0f, sl::Vector3(1.2f));
  anim.AddClip(clip);
}

/// The HUD and the stick. Sounds: "coin", "resource", "jump", "loop", "crash".
inline TestHud BuildHud(sl::Scene& scene) {
  TestHud hud;
  sl::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.tag = "Canvas";
  canvas.AddComponent<sl::Canvas>();
  const char* sounds[7] = {nullptr, "jump", "loop", "resource", nullptr, nullptr, "coin"};
  for (int i = 0; i < 7; ++i) {
    sl::GameObject& label = canvas.CreateChild("label" + std::to_string(i));
    hud.labels.push_back(&label.AddComponent<sl::Text>());
    if (sounds[i]) AddSound(label, sounds[i]);
  }
  AddClip(hud.labels[4]->gameObject(), "LevelTextAnim");
  AddClip(hud.labels[6]->gameObject(), "AddScoreAnim");
  sl::GameObject& gauge = canvas.CreateChild("FuelGauge");
  hud.gauge = &gauge.AddComponent<sl::Image>();
  AddSound(gauge, "crash");

  sl::GameObject& stick = canvas.CreateChild("Joystick");
  stick.tag = "Joystick";
  hud.joystick = &stick.AddComponent<sl::Joystick>();
  return hud;
}

struct RocketSettings {
  std::string name = "Base";
  float speed = 2.0f;
  float control = 1.0f;
  float resourceTime = 1.0f;
  float fuelConsumptionSpeed = 1.0f;
  /// A kinematic body with a capsule, for tests that fly through the physics world.
  bool withBody = false;
};

/// A rocket at the origin with its tuning written, as the run controller leaves it.
inline RocketFly& BuildRocket(sl::Scene& scene, const RocketSettings& settings = {}) {
  scene.BeginBuild();
  sl::GameObject& root = scene.CreateObject(settings.name);
  root.tag = "Rocket";
  auto& rocket = root.AddComponent<RocketFly>();
  rocket.speed = settings.speed;
  rocket.control = settings.control;
  rocket.resourceTime = settings.resourceTime;
  rocket.fuelConsumptionSpeed = settings.fuelConsumptionSpeed;
  rocket.fuel = 1.0f;
  if (settings.withBody) {
    auto& body = root.AddComponent<sl::Rigidbody>();
    body.isKinematic = true;
    auto& capsule = root.AddComponent<sl::CapsuleCollider>();
    capsule.radius = 1.0f;
    capsule.height = 4.0f;
  }
  sl::GameObject& model = root.CreateChild("Model");
  model.CreateChild("Flame").AddComponent<Soplo>();
  scene.EndBuild();
  return rocket;
}

}  // namespace starlift::test
