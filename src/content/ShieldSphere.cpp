/*
 * Dresses an object as the shield bubble, with one mesh shared by all spheres and a material
 * requested separately for each.
 */
#include "content/ShieldSphere.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "rocket/ShieldAnimation.h"

namespace starlift {

std::shared_ptr<sl::Mesh> ShieldSphere::Mesh() {
  static std::shared_ptr<sl::Mesh> mesh =
      sl::MeshFactory::Make("ShieldBubble", sl::MeshFactory::Sphere(32, 20, kTint));
  return mesh;
}

// Not kept in a static like the mesh: the fade writes its opacity here, and spheres sharing one
// material would fade together.
std::shared_ptr<sl::Material> ShieldSphere::Material() {
  auto material =
      sl::Material::Create("ShieldBubble", sl::MaterialKind::Transparent, {255, 255, 255, 0});
  material->SetFloat("_Softness", 0.8f);
  return material;
}

void ShieldSphere::Dress(sl::GameObject& sphere) {
  sl::MeshRenderer* renderer = sphere.GetComponent<sl::MeshRenderer>();
  if (renderer == nullptr) renderer = &sphere.AddComponent<sl::MeshRenderer>();
  renderer->mesh = Mesh();
  renderer->material = Material();
  // Checked first so that dressing a sphere again does not add a second fade.
  if (sphere.GetComponent<ShieldAnimation>() == nullptr) sphere.AddComponent<ShieldAnimation>();
}

}  // namespace starlift
