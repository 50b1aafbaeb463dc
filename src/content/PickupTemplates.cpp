/*
 * Models six pick-ups out of simple solids and registers each as a template. Every model function
 * appends coloured shapes to one MeshData, placing them with At. Register passes each result to
 * Build, which adds the pick-up's component, a glowing material and the trigger box. Colour lives
 * in the mesh, so the material itself stays white and only its emission differs between pick-ups.
 */
#include "content/PickupTemplates.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "world/AddFuel.h"
#include "world/Booster.h"
#include "world/Flashlight.h"
#include "world/Freeze.h"
#include "world/HyperJump.h"
#include "world/Shield.h"

namespace starlift {

namespace {

using sl::Color32;
using sl::MeshData;
using sl::MeshFactory;
using sl::Vector3;

/// Translation x rotation (Euler degrees) x scale, for placing unit shapes.
sl::Matrix4 At(Vector3 position, Vector3 size, Vector3 eulerDeg = Vector3(0.0f)) {
  // The matrices apply from right to left: scale, then rotation, then translation. Size is
  // therefore measured along the shape's own axes before it is turned.
  const sl::Matrix4 moved = glm::translate(sl::Matrix4(1.0f), position);
  return glm::scale(moved * glm::mat4_cast(sl::Euler(eulerDeg)), size);
}

/// A unit shape's axis (Y) turned toward -Z, the pick-up's face.
constexpr Vector3 kFacing{90.0f, 0.0f, 0.0f};

// The component type decides what the pick-up does, while `name` labels the template, its mesh and
// its material alike.
template <class Component>
void Build(const char* path, const std::string& name, MeshData model, Color32 glow) {
  sl::GameObject& root = sl::Resources::CreateTemplate(path, name);
  // Together with PhysicsLayers::Apply, this layer keeps the trigger from meeting anything but the
  // rocket.
  root.layer = PhysicsLayers::kRocketSensor;
  root.AddComponent<Component>();
  auto material = sl::Material::Create(name, sl::MaterialKind::Lit, {255, 255, 255, 255});
  material->emission = glow;
  material->specular = 0.5f;
  root.AddComponent<sl::MeshRenderer>(MeshFactory::Make(name, std::move(model)), material);
  auto& trigger = root.AddComponent<sl::BoxCollider>();
  trigger.size = Vector3(PickupTemplates::kTriggerSize);
  trigger.isTrigger = true;
}

}  // namespace

MeshData PickupTemplates::Canister() {
  const Color32 red{214, 46, 38, 255}, band{245, 236, 220, 255}, steel{170, 176, 188, 255};
  MeshData m;
  m.Append(MeshFactory::Cylinder(28, red), At({0, 0, 0}, {7.0f, 9.0f, 7.0f}));
  // The band is slightly wider than the body (7.2 against 7.0), so their surfaces do not coincide.
  m.Append(MeshFactory::Cylinder(28, band), At({0, 0.4f, 0}, {7.2f, 1.6f, 7.2f}));
  m.Append(MeshFactory::Cylinder(20, steel), At({0, 5.0f, 0}, {2.4f, 1.2f, 2.4f}));
  m.Append(MeshFactory::Box(Vector3(1.0f), steel), At({0, 5.1f, 0}, {5.0f, 0.8f, 1.0f}));
  return m;
}

MeshData PickupTemplates::Badge() {
  const Color32 cyan{70, 210, 255, 255}, rim{225, 248, 255, 255}, core{20, 120, 200, 255};
  MeshData m;
  // Turned by kFacing, the disc has its 1.4 thickness along Z and its front at -0.7. The emblem
  // pieces span -1.3 to -0.5, so they are sunk 0.2 into the disc and stand 0.6 out of it.
  m.Append(MeshFactory::Cylinder(36, cyan), At({0, 0, 0}, {9.0f, 1.4f, 9.0f}, kFacing));
  m.Append(MeshFactory::Torus(0.16f, 48, 10, rim), At({0, 0, 0}, {10.0f, 10.0f, 10.0f}, kFacing));
  // The emblem: a point-down shield shape, a block over a turned square.
  m.Append(MeshFactory::Box(Vector3(1.0f), core), At({0, 0.9f, -0.9f}, {4.2f, 2.4f, 0.8f}));
  // Turned by 45 degrees, the square has a half diagonal of 2.12. Its side corners line up with
  // the block's half width of 2.1, and its lowest corner forms the point at y = -2.72.
  m.Append(MeshFactory::Box(Vector3(1.0f), core),
           At({0, -0.6f, -0.9f}, {3.0f, 3.0f, 0.8f}, {0.0f, 0.0f, 45.0f}));
  return m;
}

MeshData PickupTemplates::Arrow() {
  const Color32 violet{170, 90, 255, 255}, white{240, 230, 255, 255};
  MeshData m;
  m.Append(MeshFactory::Box(Vector3(1.0f), violet), At({0, -1.6f, 0}, {2.0f, 5.0f, 2.0f}));
  // The cone's base is at 2.8 - 2.0 = 0.8, just below the shaft's top at 0.9, so no gap shows
  // between them.
  m.Append(MeshFactory::Cone(24, white), At({0, 2.8f, 0}, {5.0f, 4.0f, 5.0f}));
  m.Append(MeshFactory::Torus(0.12f, 48, 10, violet),
           At({0, 0, 0}, {11.0f, 11.0f, 11.0f}, kFacing));
  return m;
}

MeshData PickupTemplates::Chevrons() {
  const Color32 amber{255, 176, 46, 255}, gold{255, 222, 120, 255};
  MeshData m;
  for (int i = 0; i < 2; ++i) {
    const float y = -2.2f + 4.2f * static_cast<float>(i);
    const Color32 c = i == 0 ? amber : gold;
    // Opposite tilts drop the outer ends and raise the inner ones into an upward point. Half a bar
    // reaches 2.6 * cos(40) = 2.0 sideways, more than the 1.7 offset, so the two bars overlap in
    // the middle.
    for (float side : {-1.0f, 1.0f})
      m.Append(MeshFactory::Box(Vector3(1.0f), c),
               At({1.7f * side, y, 0}, {5.2f, 1.6f, 2.0f}, {0, 0, -40.0f * side}));
  }
  return m;
}

MeshData PickupTemplates::Crystal() {
  const Color32 ice{170, 230, 255, 255}, deep{90, 170, 240, 255};
  MeshData m;
  // A spike is two six-sided cones base to base, each lifted so its base sits at `at`.
  const sl::Matrix4 lift = glm::translate(sl::Matrix4(1.0f), Vector3(0.0f, 0.5f, 0.0f));
  auto spike = [&m, &lift](Vector3 at, float length, float width, float tilt, Color32 c) {
    // The second cone is turned by 180 degrees to point the other way. The lift is applied first,
    // in the cone's unit space, so both bases stay at `at`; a length of 10 gives two cones of 5.
    for (float turn : {0.0f, 180.0f})
      m.Append(MeshFactory::Cone(6, c),
               At(at, {width, length * 0.5f, width}, {0, 0, tilt + turn}) * lift);
  };
  spike({0, 0, 0}, 10.0f, 3.4f, 0.0f, ice);
  spike({0, -0.5f, 0}, 6.5f, 2.2f, 55.0f, deep);
  spike({0, -0.5f, 0}, 6.5f, 2.2f, -55.0f, deep);
  // This comes after the last spike so that the facets of all three are shaded flat.
  m.MakeFlatShaded();
  return m;
}

MeshData PickupTemplates::Battery() {
  const Color32 body{40, 44, 56, 255}, band{255, 214, 60, 255}, steel{200, 204, 212, 255};
  MeshData m;
  m.Append(MeshFactory::Cylinder(28, body), At({0, -0.4f, 0}, {4.6f, 7.6f, 4.6f}));
  m.Append(MeshFactory::Cylinder(28, band), At({0, 2.2f, 0}, {4.7f, 2.2f, 4.7f}));
  m.Append(MeshFactory::Cylinder(20, steel), At({0, 3.9f, 0}, {1.8f, 1.0f, 1.8f}));
  m.Append(MeshFactory::Cylinder(28, steel), At({0, -4.3f, 0}, {4.7f, 0.4f, 4.7f}));
  // A lightning bolt on its face.
  const Vector3 lean{0.0f, 0.0f, -25.0f};
  const MeshData stroke = MeshFactory::Box(Vector3(1.0f), band);
  // The strokes span z from -2.65 to -2.15 and the body's front is at -2.3, so they are rooted in
  // the body and stand 0.35 proud. Shifting them 0.3 to either side makes the bolt's zigzag.
  m.Append(stroke, At({0.3f, -0.6f, -2.4f}, {0.9f, 3.0f, 0.5f}, lean));
  m.Append(stroke, At({-0.3f, -2.4f, -2.4f}, {0.9f, 2.2f, 0.5f}, lean));
  return m;
}

// The emission colours are dim versions of each model's own hue, so the glow tints the pick-up
// without washing out its painted colours.
void PickupTemplates::Register() {
  Build<AddFuel>(kFuelPath, "Fuel", Canister(), {70, 14, 10, 255});
  Build<Shield>(kShieldPath, "Shield", Badge(), {20, 80, 110, 255});
  Build<HyperJump>(kHyperJumpPath, "HyperJump", Arrow(), {60, 24, 110, 255});
  Build<Booster>(kBoosterPath, "Booster", Chevrons(), {110, 66, 10, 255});
  Build<Freeze>(kFreezePath, "Freeze", Crystal(), {40, 90, 120, 255});
  Build<Flashlight>(kFlashlightPath, "Flashlight", Battery(), {90, 76, 20, 255});
}

}  // namespace starlift
