#pragma once
// Templates a run needs, built small: planets "Prefabs/planet{k}" (a Planet on a mesh of a
// chosen width, named after their path so an instance tells which template it came from)
// and rocket models "Prefabs/{name}" (tagged "Rocket", RocketFly, a model child whose mesh
// gives the rocket's width).
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "rocket/RocketFly.h"
#include "world/Planet.h"

namespace starlift::test {

/// A flat triangle exactly `width` across on X (and 1 high), centred on the origin.
inline std::shared_ptr<sl::Mesh> MeshOfWidth(float width) {
  sl::MeshData data;
  data.positions = {{-width / 2, 0, 0}, {width / 2, 0, 0}, {0, 1, 0}};
  data.indices = {0, 1, 2};
  return sl::Mesh::Create("width" + std::to_string(width), data);
}

inline sl::GameObject& PlanetTemplate(int number, float meshWidth = 1.0f) {
  const std::string path = "Prefabs/planet" + std::to_string(number);
  sl::GameObject& root = sl::Resources::CreateTemplate(path, path);
  root.AddComponent<Planet>();
  root.AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(meshWidth);
  return root;
}

/// planet1 .. planet40, planet37 included (the pool must not pick it).
inline void AllPlanetTemplates(float meshWidth = 1.0f) {
  for (int k = 1; k <= 40; ++k) PlanetTemplate(k, meshWidth);
}

inline sl::GameObject& RocketTemplate(const std::string& name, float meshWidth = 10.0f) {
  sl::GameObject& root = sl::Resources::CreateTemplate("Prefabs/" + name, name);
  root.tag = "Rocket";
  root.AddComponent<RocketFly>().fuel = 1.0f;
  root.CreateChild("Model").AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(meshWidth);
  return root;
}

}  // namespace starlift::test
