#include "content/HazardTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "world/BlackHole.h"
#include "world/Break.h"

namespace starlift {

namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t Mix(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (b - a) * t));
}

sl::Color32 Mix(sl::Color32 a, sl::Color32 b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

/// A flat ring in the XZ plane between two radii, seen from both sides: white-hot at the
/// inner edge, through orange to a dark red that fades out at the rim.
sl::MeshData AccretionDisk(float inner, float outer) {
  constexpr int kSegments = 96;
  constexpr int kRings = 12;
  constexpr std::array<sl::Color32, 3> kHeat = {sl::Color32{255, 244, 214, 255},
                                                sl::Color32{255, 138, 36, 190},
                                                sl::Color32{120, 22, 8, 0}};
  sl::MeshData m;
  for (int side = 0; side < 2; ++side) {
    const float up = side == 0 ? 1.0f : -1.0f;
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int ring = 0; ring <= kRings; ++ring) {
      const float t = static_cast<float>(ring) / kRings;
      const float radius = inner + (outer - inner) * t;
      const sl::Color32 heat = t < 0.35f ? Mix(kHeat[0], kHeat[1], t / 0.35f)
                                         : Mix(kHeat[1], kHeat[2], (t - 0.35f) / 0.65f);
      for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        // Faint spiral streaks, so the disk does not look like a painted plate.
        const float streak = 0.85f + 0.15f * std::sin(a * 7.0f + t * 9.0f);
        m.positions.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
        m.normals.emplace_back(0.0f, up, 0.0f);
        m.colors.push_back({heat.r, heat.g, heat.b,
                            static_cast<uint8_t>(std::lround(heat.a * streak))});
      }
    }
    const uint32_t row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring)
      for (int i = 0; i < kSegments; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(ring) * row + static_cast<uint32_t>(i);
        const uint32_t b = a + 1, c = a + row, d = a + row + 1;
        if (side == 0)
          m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        else
          m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
      }
  }
  return m;
}

sl::GameObject& Part(sl::GameObject& parent, const char* name, const sl::Vector3& position,
                     float scale) {
  sl::GameObject& part = parent.CreateChild(name);
  part.transform().localPosition = position;
  part.transform().localScale = sl::Vector3(scale);
  return part;
}

}  // namespace

void HazardTemplates::Register() {
  RegisterBlackHole();
  RegisterNebula();
}

void HazardTemplates::RegisterBlackHole() {
  sl::GameObject& root = sl::Resources::CreateTemplate(kBlackHolePath, "BlackHole");
  root.tag = "BlackHole";

  auto& body = root.AddComponent<sl::Rigidbody>();
  body.mass = kBlackHoleMass;
  body.isKinematic = true;
  body.useGravity = false;
  root.AddComponent<sl::SphereCollider>().radius = kCoreRadius;
  auto& zone = root.AddComponent<sl::SphereCollider>();
  zone.radius = kCaptureRadius;
  zone.isTrigger = true;
  root.AddComponent<BlackHole>();

  // The disk is the first mesh: its width is the black hole's clearance from the walls.
  auto glow = sl::Material::Create("BlackHoleDisk", sl::MaterialKind::Additive);
  sl::GameObject& disk = root.CreateChild("AccretionDisk");
  disk.transform().SetLocalEulerAngles(sl::Vector3(kDiskTilt, 0.0f, 0.0f));
  disk.AddComponent<sl::MeshRenderer>(
      sl::MeshFactory::Make("accretion-disk", AccretionDisk(kDiskInnerRadius, kDiskOuterRadius)),
      glow);

  auto dark = sl::Material::Create("BlackHoleCore", sl::MaterialKind::Unlit, {0, 0, 0, 255});
  Part(root, "Core", sl::Vector3(0.0f), kCoreRadius * 2.0f)
      .AddComponent<sl::MeshRenderer>(sl::MeshFactory::Make("black-hole-core", sl::MeshFactory::Sphere(32, 20)),
                                      dark);

  // The bright rim of light bent around the core.
  auto rim = sl::Material::Create("BlackHoleRim", sl::MaterialKind::Additive, {255, 214, 160, 230});
  sl::GameObject& ring = Part(disk, "PhotonRing", sl::Vector3(0.0f), kDiskInnerRadius * 2.0f);
  ring.AddComponent<sl::MeshRenderer>(
      sl::MeshFactory::Make("photon-ring", sl::MeshFactory::Torus(0.08f, 64, 10)), rim);

  // A faint violet haze out to the edge of the pull.
  auto haze = sl::Material::Create("BlackHoleHaze", sl::MaterialKind::Additive, {120, 70, 200, 60});
  haze->SetFloat("_Softness", 2.0f);
  Part(root, "Haze", sl::Vector3(0.0f), kCaptureRadius * 2.0f)
      .AddComponent<sl::MeshRenderer>(sl::MeshFactory::Make("black-hole-haze", sl::MeshFactory::Sphere(32, 20)),
                                      haze);
}

void HazardTemplates::RegisterNebula() {
  sl::GameObject& root = sl::Resources::CreateTemplate(kNebulaPath, "Nebula");
  root.layer = PhysicsLayers::kRocketSensor;

  // A body of its own, so the brake on the root hears the rocket entering the wide cloud.
  auto& body = root.AddComponent<sl::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  // The first collider only measures the heart for the brake's removal rule; switched
  // off, it never brakes the rocket a second time in the same pass.
  auto& heart = root.AddComponent<sl::SphereCollider>();
  heart.radius = kHeartRadius;
  heart.isTrigger = true;
  heart.enabled = false;
  root.AddComponent<Break>();

  sl::GameObject& cloud = root.CreateChild("Cloud");
  cloud.layer = PhysicsLayers::kRocketSensor;
  auto& volume = cloud.AddComponent<sl::SphereCollider>();
  volume.radius = kCloudRadius;
  volume.isTrigger = true;

  // Overlapping soft puffs in violets, blues and a touch of rose, brightest at the heart.
  struct Puff {
    sl::Vector3 position;
    float diameter;
    sl::Color32 color;
  };
  const std::array<Puff, 7> puffs = {{
      {{0.0f, 0.0f, 0.0f}, 9.0f, {150, 90, 230, 110}},
      {{4.5f, 1.0f, 1.5f}, 8.0f, {80, 120, 240, 90}},
      {{-4.0f, -1.5f, 2.0f}, 8.5f, {200, 90, 190, 80}},
      {{1.5f, 3.5f, -3.0f}, 7.0f, {110, 160, 255, 80}},
      {{-2.0f, 2.5f, -4.0f}, 7.5f, {170, 80, 220, 85}},
      {{3.0f, -3.5f, -1.5f}, 6.5f, {230, 120, 200, 70}},
      {{0.0f, 0.0f, 0.0f}, 3.5f, {255, 220, 255, 120}},
  }};
  auto puffMesh = sl::MeshFactory::Make("nebula-puff", sl::MeshFactory::Sphere(24, 16));
  int index = 0;
  for (const Puff& puff : puffs) {
    auto glow = sl::Material::Create("NebulaPuff" + std::to_string(index++),
                                     sl::MaterialKind::Additive, puff.color);
    glow->SetFloat("_Softness", 1.6f);
    Part(cloud, "Puff", puff.position, puff.diameter).AddComponent<sl::MeshRenderer>(puffMesh, glow);
  }
}

}  // namespace starlift
