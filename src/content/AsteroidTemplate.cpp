#include "content/AsteroidTemplate.h"

#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "world/Asteroid.h"

namespace starlift {

namespace {

// The same rock at `detail` splits of its faces: coarser ones keep its lumps and paint.
std::shared_ptr<sl::Mesh> Rock(int detail) {
  sl::MeshData rock = sl::MeshFactory::Rock(2024u, 0.38f, detail, {150, 132, 118, 255});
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
  return sl::MeshFactory::Make(detail == 2 ? "asteroid" : "asteroid-lod" + std::to_string(detail),
                               std::move(rock));
}

}  // namespace

void AsteroidTemplate::Register() {
  auto stone = sl::Material::Create("Asteroid", sl::MaterialKind::Lit, {255, 255, 255, 255});
  stone->specular = 0.08f;
  stone->SetFloat("_RimLight", 1.0f);  // outlined near the rocket on level six's nights

  sl::GameObject& root = sl::Resources::CreateTemplate(kPath, "asteroid");
  auto& look = root.AddComponent<sl::MeshRenderer>(Rock(2), stone);
  // Most of a wave is far up the tunnel, a few pixels tall: 80 and then 20 faces do there.
  look.lods = {{Rock(1), kLodScreenHeight[0]}, {Rock(0), kLodScreenHeight[1]}};
  auto& body = root.AddComponent<sl::Rigidbody>();
  body.mass = kMass;
  body.useGravity = false;
  body.drag = 0.0f;
  root.AddComponent<sl::SphereCollider>().radius = kRadius;
  root.AddComponent<Asteroid>();
}

}  // namespace starlift
