/*
 * Builds one fixed scene in the constructor, so that drawing tests can share it and still change
 * its parts through the public pointers. PixelOf goes through the same camera and tells a test
 * which pixel to look at for a world point.
 */
#include "DemoScene.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace sl::testing {

DemoScene::DemoScene() {
  cameraObject = &scene.CreateObject("Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = Vector3(0, 0, -10);
  camera = &cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 40.0f;

  GameObject& sunObject = scene.CreateObject("Sun");
  sunObject.transform().localRotation = Euler(25.0f, -30.0f, 0.0f);  // from behind the camera
  sun = &sunObject.AddComponent<Light>(LightType::Directional);
  sun->color = {255, 255, 255, 255};

  sky = Material::Create("Sky", MaterialKind::Sky);
  sky->SetFloat("_Exposure", 2.0f);
  RenderSettings::Of(scene).skybox = sky;

  sphereMesh = MeshFactory::Make("sphere", MeshFactory::Sphere());
  sphereMaterial = Material::Create("planet", MaterialKind::Lit, {220, 120, 60, 255});
  for (float x : {-2.2f, 0.0f, 2.2f}) {
    GameObject& sphere = scene.CreateObject("Sphere");
    sphere.transform().localPosition = Vector3(x, 0, 0);
    // The unit sphere becomes 1.6 wide at a spacing of 2.2, which leaves gaps of 0.6 where the sky
    // shows between the spheres.
    sphere.transform().localScale = Vector3(1.6f);
    sphere.AddComponent<MeshRenderer>(sphereMesh, sphereMaterial);
    spheres.push_back(&sphere);
  }
}

std::pair<int, int> DemoScene::PixelOf(const Vector3& world, int width, int height) const {
  const Vector3 p = camera->WorldToViewportPoint(world, static_cast<float>(width) / height);
  // Viewport y grows upwards and rows grow downwards, hence the flip: y 0.75 in a picture 200 high
  // is row 50.
  return {static_cast<int>(p.x * width), static_cast<int>((1.0f - p.y) * height)};
}

}  // namespace sl::testing
