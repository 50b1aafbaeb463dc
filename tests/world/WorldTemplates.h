#pragma once
// Small hand-built templates of a planet and an asteroid, shaped like the game's: a planet
// of unit diameter with its solid ball first and a passing zone on a child; an asteroid
// with a body and one solid ball.
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "world/Asteroid.h"
#include "world/PassingZone.h"
#include "world/Planet.h"

namespace starlift::test {

inline sl::GameObject& PlanetTemplate() {
  sl::GameObject& planet = sl::Resources::CreateTemplate("Test/planet", "planet");
  planet.AddComponent<Planet>().tmpScale = 77.0f;
  planet.AddComponent<sl::SphereCollider>();
  sl::GameObject& zone = planet.CreateChild("PassingZone");
  zone.AddComponent<sl::BoxCollider>().isTrigger = true;
  zone.AddComponent<PassingZone>();
  return planet;
}

inline sl::GameObject& AsteroidTemplate(float mass = 1000.0f) {
  sl::GameObject& asteroid = sl::Resources::CreateTemplate("Test/asteroid", "asteroid");
  asteroid.AddComponent<Asteroid>();
  asteroid.AddComponent<sl::Rigidbody>().mass = mass;
  asteroid.AddComponent<sl::SphereCollider>();
  return asteroid;
}

}  // namespace starlift::test
