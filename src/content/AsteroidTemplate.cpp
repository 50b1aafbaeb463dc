#include "content/AsteroidTemplate.h"

#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "world/Asteroid.h"

namespace starlift {

void AsteroidTemplate::Register() {
  sl::MeshData rock = sl::MeshFactory::Rock(2024u, 0.38f, 2, {150, 132, 118, 255});
  // Darker pits and lighter ridges, so the rock reads as stone and its spin shows.
  sl::SurfacePaint grit;
  grit.pattern = sl::SurfacePaint::Pattern::Craters;
  grit.primary = {150, 132, 118, 255};
  grit.secondary = {82, 70, 64, 255};
  grit.count = 9;
  grit.strength = 0.6f;
  grit.seed = 77u;
  sl::MeshFactory::Paint(rock, grit);
  rock.MakeFlatShaded();

  auto stone = sl::Material::Create("Asteroid", sl::MaterialKind::Lit, {255, 255, 255, 255});
  stone->specular = 0.08f;

  sl::GameObject& root = sl::Resources::CreateTemplate(kPath, "asteroid");
  root.AddComponent<sl::MeshRenderer>(sl::MeshFactory::Make("asteroid", std::move(rock)), stone);
  auto& body = root.AddComponent<sl::Rigidbody>();
  body.mass = kMass;
  body.useGravity = false;
  body.drag = 0.0f;
  root.AddComponent<sl::SphereCollider>().radius = kRadius;
  root.AddComponent<Asteroid>();
}

}  // namespace starlift
