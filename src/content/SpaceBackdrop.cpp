#include "content/SpaceBackdrop.h"

#include <string>

#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace starlift {

namespace {

/// A copy of the renderers of a template's object at `path` (the object itself or a child).
void Show(sl::Scene& scene, const std::string& templatePath, const std::string& childName,
          sl::Vector3 position, sl::Vector3 euler, float scale) {
  sl::GameObject* source = sl::Resources::Load(templatePath);
  if (source != nullptr && !childName.empty()) source = source->Find(childName);
  if (source == nullptr) return;
  sl::GameObject& shown = scene.CreateObject(source->name);
  shown.transform().localPosition = position;
  shown.transform().SetLocalEulerAngles(euler);
  shown.transform().localScale = sl::Vector3(scale);
  // The object and its direct children: a planet with its ring, a rocket with its flame.
  auto copy = [](const sl::GameObject& from, sl::GameObject& to) {
    if (auto* r = from.GetComponent<sl::MeshRenderer>())
      to.AddComponent<sl::MeshRenderer>(r->mesh, r->material);
  };
  copy(*source, shown);
  for (auto& child : source->children()) {
    if (child->GetComponent<sl::MeshRenderer>() == nullptr) continue;
    sl::GameObject& part = shown.CreateChild(child->name);
    part.transform().localPosition = child->transform().localPosition;
    part.transform().localRotation = child->transform().localRotation;
    part.transform().localScale = child->transform().localScale;
    copy(*child, part);
  }
}

}  // namespace

void SpaceBackdrop::Build(sl::Scene& scene, bool withRocket) {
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

  Show(scene, "Prefabs/planet5", "", sl::Vector3(4.2f, 6.6f, 22.0f), sl::Vector3(10, 30, 0), 4.2f);
  Show(scene, "Prefabs/planet2", "", sl::Vector3(-4.2f, -6.4f, 16.0f), sl::Vector3(0, 0, 0), 4.0f);
  Show(scene, "Prefabs/planet12", "", sl::Vector3(-5.5f, 6.0f, 30.0f), sl::Vector3(0, 0, 0), 3.0f);
  if (withRocket)
    Show(scene, "Prefabs/Base", "Model", sl::Vector3(1.6f, -4.0f, 12.0f), sl::Vector3(-20, 0, -18), 1.0f);
}

}  // namespace starlift
