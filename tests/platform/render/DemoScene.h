#pragma once
// A small lit scene for drawing tests: three spheres in a row in front of a camera, a sun
// and a starry sky.
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sl::testing {

struct DemoScene {
  DemoScene();

  /// Where a world point lands in a width x height picture (pixel column, row from the top).
  std::pair<int, int> PixelOf(const Vector3& world, int width, int height) const;

  Scene scene{"demo"};
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  std::shared_ptr<Material> sky;
  std::shared_ptr<Material> sphereMaterial;
  std::shared_ptr<Mesh> sphereMesh;
  std::vector<GameObject*> spheres;  // left, middle, right
};

}  // namespace sl::testing
