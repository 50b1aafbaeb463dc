#pragma once
// The power-up pieces of a test game scene: the main camera the hyper jump widens, the
// rocket's shield sphere (clip "Shield", the fade) and flashlight (a spot light), and HUD
// panels laid out by the panel contract (face, stock image, countdown object, count label).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"
#include "rocket/ShieldAnimation.h"

namespace starlift::test {

inline sl::Camera& BuildMainCamera(sl::Scene& scene, float fieldOfView) {
  sl::GameObject& go = scene.CreateObject("Main Camera");
  go.tag = "MainCamera";
  auto& camera = go.AddComponent<sl::Camera>();
  camera.fieldOfView = fieldOfView;
  return camera;
}

/// An inactive sphere under the rocket, as the rocket templates carry it.
inline sl::GameObject& AddShieldSphere(RocketFly& rocket) {
  sl::GameObject& sphere = rocket.gameObject().CreateChild("ShieldSphere");
  sphere.AddComponent<sl::MeshRenderer>().material =
      sl::Material::Create("shield", sl::MaterialKind::Transparent, {255, 255, 255, 0});
  sl::AnimationClip clip("Shield");
  clip.ScaleKey(0.0f, sl::Vector3(0.5f)).ScaleKey(7.0f, sl::Vector3(1.0f));
  sphere.AddComponent<sl::Animation>().AddClip(clip);
  sphere.AddComponent<ShieldAnimation>();
  sphere.SetActive(false);
  rocket.shieldSphere = &sphere;
  return sphere;
}

/// An inactive lamp under the rocket.
inline sl::Light& AddFlashlight(RocketFly& rocket) {
  sl::GameObject& lamp = rocket.gameObject().CreateChild("Flashlight");
  auto& light = lamp.AddComponent<sl::Light>(sl::LightType::Spot);
  lamp.SetActive(false);
  rocket.flashlight = &lamp;
  return light;
}

/// The opacity the fade has left on the sphere's material, 0..255.
inline int SphereAlpha(const sl::GameObject& sphere) {
  return sphere.GetComponent<sl::MeshRenderer>()->material->color.a;
}

struct TestPanel {
  sl::GameObject* object = nullptr;
  sl::Image* stock = nullptr;
  sl::GameObject* countdown = nullptr;  // none on the flashlight panel
  sl::Image* countdownImage = nullptr;
  sl::Text* label = nullptr;
};

/// A panel object (tagged `tag`) with its component T, in contract order: its own face,
/// then the stock image, the countdown object (when `withCountdown`), the label.
template <class T>
T& BuildPanel(sl::Scene& scene, const std::string& tag, TestPanel* parts = nullptr,
              bool withCountdown = true) {
  scene.BeginBuild();
  sl::GameObject& panel = scene.CreateObject(tag);
  panel.tag = tag;
  panel.AddComponent<sl::Image>();
  TestPanel made;
  made.object = &panel;
  made.stock = &panel.CreateChild("Stock").AddComponent<sl::Image>();
  if (withCountdown) {
    made.countdown = &panel.CreateChild("Countdown");
    made.countdownImage = &made.countdown->AddComponent<sl::Image>();
  }
  made.label = &panel.CreateChild("Count").AddComponent<sl::Text>();
  T& behaviour = panel.AddComponent<T>();
  scene.EndBuild();
  if (parts) *parts = made;
  return behaviour;
}

}  // namespace starlift::test
