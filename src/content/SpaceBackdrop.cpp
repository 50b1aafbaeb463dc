/*
 * Fills a scene with a camera, a sun, a sky, three planets and, on request, the menu rocket.
 * Planets are rebuilt from their resource templates: Show creates and poses a root, then Dress
 * copies the visible parts beneath it. Only renderers and poses are carried over, so the copies
 * bring none of the templates' other components.
 */
#include "content/SpaceBackdrop.h"

#include <string>

#include "content/MenuRocket.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace starlift {

namespace {

sl::GameObject* Show(sl::Scene& scene, const std::string& templatePath, sl::Vector3 position, sl::Vector3 euler,
                     float scale) {
  const sl::GameObject* source = sl::Resources::Load(templatePath);
  if (source == nullptr) return nullptr;
  sl::GameObject& shown = scene.CreateObject(source->name);
  shown.transform().localPosition = position;
  shown.transform().SetLocalEulerAngles(euler);
  shown.transform().localScale = sl::Vector3(scale);
  SpaceBackdrop::Dress(shown, *source);
  return &shown;
}

}  // namespace

// Leaves the target's own pose to the caller and removes nothing from it, so a second call adds
// the parts again. Meshes and materials are shared with the source, not duplicated.
void SpaceBackdrop::Dress(sl::GameObject& target, const sl::GameObject& source) {
  auto copy = [](const sl::GameObject& from, sl::GameObject& to) {
    if (auto* r = from.GetComponent<sl::MeshRenderer>()) to.AddComponent<sl::MeshRenderer>(r->mesh, r->material);
  };
  auto place = [](const sl::GameObject& from, sl::GameObject& to) {
    to.transform().localPosition = from.transform().localPosition;
    to.transform().localRotation = from.transform().localRotation;
    to.transform().localScale = from.transform().localScale;
  };
  // Two levels below the source: a planet with its ring, a rocket's model with its flame.
  copy(source, target);
  for (const auto& child : source.children()) {
    if (!child->activeSelf()) continue;  // a rocket's shield and lamp
    sl::GameObject& part = target.CreateChild(child->name);
    place(*child, part);
    copy(*child, part);
    for (const auto& grandchild : child->children()) {
      // Unlike a child, which is kept without a renderer because its pose carries the pieces below
      // it, a grandchild has nothing copied beneath it and is skipped.
      if (grandchild->GetComponent<sl::MeshRenderer>() == nullptr || !grandchild->activeSelf()) continue;
      sl::GameObject& piece = part.CreateChild(grandchild->name);
      place(*grandchild, piece);
      copy(*grandchild, piece);
    }
  }
}

std::vector<sl::GameObject*> SpaceBackdrop::Build(sl::Scene& scene, bool withRocket) {
  sl::GameObject& eye = scene.CreateObject("Main Camera");
  eye.tag = "MainCamera";
  auto& camera = eye.AddComponent<sl::Camera>();
  camera.fieldOfView = 50.0f;

  sl::GameObject& sun = scene.CreateObject("Directional Light");
  sun.transform().SetLocalEulerAngles(sl::Vector3(28.0f, -35.0f, 0.0f));
  sun.AddComponent<sl::Light>(sl::LightType::Directional).intensity = 1.1f;

  auto sky = sl::Material::Create("Sky", sl::MaterialKind::Sky);
  sky->SetFloat("_Exposure", 2.0f);
  sl::RenderSettings::Of(scene).skybox = sky;

  // The camera keeps its default pose, and z is the distance ahead of it. At z 22 a 50 degree view
  // reaches about 10.3 above centre (22 x tan 25), so the planet at y 6.6 sits in the upper half.
  std::vector<sl::GameObject*> shown{
      Show(scene, "Prefabs/planet5", sl::Vector3(4.2f, 6.6f, 22.0f), sl::Vector3(10, 30, 0), 4.2f),
      Show(scene, "Prefabs/planet2", sl::Vector3(-4.2f, -6.4f, 16.0f), sl::Vector3(0, 0, 0), 4.0f),
      Show(scene, "Prefabs/planet12", sl::Vector3(-5.5f, 6.0f, 30.0f), sl::Vector3(0, 0, 0), 3.0f)};
  if (withRocket) {
    // Dressed as the selected model by its MenuRocket.
    sl::GameObject& rocket = scene.CreateObject("MenuRocket");
    rocket.transform().localPosition = sl::Vector3(1.6f, -4.0f, 12.0f);
    rocket.transform().SetLocalEulerAngles(sl::Vector3(-20, 0, -18));
    rocket.AddComponent<MenuRocket>().Show();
    shown.push_back(&rocket);
  }
  // A template that fails to load leaves a null, dropped here, so positions in the result are not
  // fixed: with one planet missing the rocket is at index 2 instead of 3.
  std::erase(shown, nullptr);
  return shown;
}

}  // namespace starlift
