#include "content/PlanetTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/PhysicsLayers.h"
#include "platform/core/Parallel.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Noise.h"
#include "world/PassingZone.h"
#include "world/Planet.h"

namespace starlift {

namespace {

constexpr float kPi = 3.14159265358979f;
using Pattern = sl::SurfacePaint::Pattern;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

sl::Color32 FromHsv(float h, float s, float v, uint8_t alpha = 255) {
  h = h - std::floor(h);
  const float c = v * s;
  const float x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h * 6.0f) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {Byte(r + m), Byte(g + m), Byte(b + m), alpha};
}

// The pattern of each planet in turn: gas giants with bands most often, then marbled
// worlds, cratered moons and spotted ones; now and then a plain, softly grained ball.
constexpr std::array<Pattern, 8> kPatterns{Pattern::Bands, Pattern::Marble, Pattern::Craters, Pattern::Spots,
                                           Pattern::Bands, Pattern::Marble, Pattern::Craters, Pattern::Plain};

void WhitenPoles(sl::MeshData& mesh) {
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const float y = std::fabs(mesh.positions[i].y) * 2.0f;  // 1 at a pole
    if (y < 0.82f) continue;
    const float t = std::min(1.0f, (y - 0.82f) / 0.06f);
    sl::Color32& c = mesh.colors[i];
    auto mix = [t](uint8_t a) { return static_cast<uint8_t>(a + (245 - a) * t); };
    c = {mix(c.r), mix(c.g), mix(c.b), c.a};
  }
}

/// A flat ring lying in the XZ plane between two radii, seen from both sides, painted in
/// concentric strips of lighter and darker shades of `color`.
sl::MeshData RingDisc(float inner, float outer, sl::Color32 color, uint32_t seed, int segments) {
  constexpr int kStrips = 6;
  sl::MeshData m;
  for (int side = 0; side < 2; ++side) {
    const float up = side == 0 ? 1.0f : -1.0f;
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s <= kStrips; ++s) {
      const float r = inner + (outer - inner) * static_cast<float>(s) / kStrips;
      const float shade = 0.65f + 0.5f * sl::Noise::Random01(static_cast<uint32_t>(s), seed);
      const sl::Color32 c{Byte(std::min(1.0f, color.r / 255.0f * shade)),
                          Byte(std::min(1.0f, color.g / 255.0f * shade)),
                          Byte(std::min(1.0f, color.b / 255.0f * shade)), 255};
      for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / segments;
        m.positions.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
        m.normals.emplace_back(0.0f, up, 0.0f);
        m.colors.push_back(c);
      }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int s = 0; s < kStrips; ++s)
      for (int i = 0; i < segments; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(s) * row + static_cast<uint32_t>(i);
        const uint32_t b = a + 1, c = a + row, d = a + row + 1;
        // Counter-clockwise seen from the side the face looks to.
        if (side == 0)
          m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        else
          m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
      }
  }
  return m;
}

// How finely each level of detail is made, from the nearest; the coarser ones are drawn
// below the matching share of the picture's height (PlanetTemplates::kLodScreenHeight).
// Spheres keep every step-th ring and segment of the nearest one, paint and all.
struct Detail {
  int step, ringSegments;
};
constexpr std::array<Detail, 3> kDetails{{{1, 72}, {2, 36}, {4, 18}}};
constexpr int kSegments = 40, kRings = 28, kAirSegments = 32, kAirRings = 20;

/// A renderer drawing `make(detail)` near and its coarser levels farther away.
template <class Make>
sl::MeshRenderer& AddDetailed(sl::GameObject& object, const std::shared_ptr<sl::Material>& material,
                              Make&& make) {
  auto& renderer = object.AddComponent<sl::MeshRenderer>(make(kDetails[0], 0), material);
  for (size_t i = 1; i < kDetails.size(); ++i)
    renderer.lods.push_back({make(kDetails[i], i), PlanetTemplates::kLodScreenHeight[i - 1]});
  return renderer;
}

std::string LodName(const std::string& name, size_t level) {
  return level == 0 ? name : name + "-lod" + std::to_string(level);
}

}  // namespace

std::string PlanetTemplates::Path(int number) { return "Prefabs/planet" + std::to_string(number); }

PlanetTemplates::Look PlanetTemplates::LookOf(int number) {
  const auto k = static_cast<uint32_t>(number);
  // Hues walk the colour wheel by the golden angle, so neighbours never look alike.
  const float hue = std::fmod(0.07f + 0.381966f * static_cast<float>(number), 1.0f);
  const float saturation = 0.45f + 0.1f * static_cast<float>(k * 7u % 5u);
  const float value = 0.72f + 0.06f * static_cast<float>(k * 3u % 5u);

  Look look;
  sl::SurfacePaint& paint = look.paint;
  paint.pattern = kPatterns[k % kPatterns.size()];
  paint.seed = 1000u + k * 37u;
  paint.primary = FromHsv(hue, saturation, value);
  paint.strength = 0.55f + 0.08f * static_cast<float>(k % 4u);
  switch (paint.pattern) {
    case Pattern::Bands:
      paint.secondary = FromHsv(hue + 0.06f, std::min(1.0f, saturation + 0.2f), value * 0.55f);
      paint.count = 5 + static_cast<int>(k % 7u);
      break;
    case Pattern::Marble:
      paint.secondary = FromHsv(hue + 0.42f, saturation * 0.7f, std::min(1.0f, value + 0.15f));
      paint.count = 4 + static_cast<int>(k % 5u);
      break;
    case Pattern::Craters:
      paint.primary = FromHsv(hue, saturation * 0.35f, value);
      paint.secondary = FromHsv(hue, saturation * 0.4f, value * 0.5f);
      paint.count = 10 + static_cast<int>(k % 13u);
      break;
    case Pattern::Spots:
      paint.secondary = FromHsv(hue - 0.08f, std::min(1.0f, saturation + 0.25f), value * 0.45f);
      paint.count = 4 + static_cast<int>(k % 6u);
      break;
    case Pattern::Plain:
      paint.secondary = paint.primary;
      break;
  }
  look.icyPoles = paint.pattern == Pattern::Marble && k % 2u == 0u;
  look.ring = k % 5u == 0u || k % 7u == 3u;
  look.ringColor = FromHsv(hue + 0.1f, saturation * 0.5f, std::min(1.0f, value + 0.1f));
  look.ringTilt =
      sl::Vector2(14.0f + static_cast<float>(k * 11u % 30u), -20.0f + static_cast<float>(k * 17u % 40u));
  look.atmosphere = !look.ring && paint.pattern != Pattern::Craters && k % 3u == 1u;
  look.glowColor = FromHsv(hue + (k % 2u == 0u ? 0.0f : 0.1f), 0.6f, 1.0f, 110);
  return look;
}

namespace {

// What every planet shares: one material for the bodies and one for the rings (planets
// differ by their painted meshes, and each mesh is one instanced batch), and the
// atmosphere's sphere at each level of detail.
struct Shared {
  std::shared_ptr<sl::Material> surface, ringSurface;
  std::array<std::shared_ptr<sl::Mesh>, kDetails.size()> airMeshes;
};

std::shared_ptr<const Shared> MakeShared() {
  auto shared = std::make_shared<Shared>();
  shared->surface = sl::Material::Create("PlanetSurface", sl::MaterialKind::Lit, {255, 255, 255, 255});
  shared->surface->specular = 0.12f;
  shared->surface->shininess = 12.0f;
  shared->surface->SetFloat("_RimLight", 1.0f);  // outlined near the rocket on level six's nights
  shared->ringSurface = sl::Material::Create("PlanetRing", sl::MaterialKind::Lit, {255, 255, 255, 255});
  shared->ringSurface->specular = 0.05f;
  const sl::MeshData airSphere = sl::MeshFactory::Sphere(kAirSegments, kAirRings);
  for (size_t i = 0; i < kDetails.size(); ++i)
    shared->airMeshes[i] = sl::MeshFactory::Make(
        LodName("atmosphere", i), sl::MeshFactory::CoarserSphere(airSphere, kAirSegments, kAirRings, kDetails[i].step));
  return shared;
}

void MakeTemplate(int number, const sl::MeshData& body, const Shared& shared) {
  using Look = PlanetTemplates::Look;
  const Look look = PlanetTemplates::LookOf(number);
  const std::string name = "planet" + std::to_string(number);
  sl::GameObject& root = sl::Resources::CreateTemplate(PlanetTemplates::Path(number), name);

  AddDetailed(root, shared.surface, [&](const Detail& detail, size_t level) {
    return sl::MeshFactory::Make(LodName(name, level),
                                 sl::MeshFactory::CoarserSphere(body, kSegments, kRings, detail.step));
  });
  root.AddComponent<sl::SphereCollider>().radius = 0.5f;  // the solid, first collider
  root.AddComponent<Planet>();

  sl::GameObject& zone = root.CreateChild("PassingZone");
  zone.layer = PhysicsLayers::kRocketSensor;
  auto& slab = zone.AddComponent<sl::BoxCollider>();
  slab.isTrigger = true;
  zone.AddComponent<PassingZone>();

  if (look.ring) {
    sl::GameObject& ring = root.CreateChild("Ring");
    ring.transform().SetLocalEulerAngles(sl::Vector3(look.ringTilt.x, 0.0f, look.ringTilt.y));
    AddDetailed(ring, shared.ringSurface, [&](const Detail& detail, size_t level) {
      return sl::MeshFactory::Make(
          LodName(name + "-ring", level),
          RingDisc(0.68f, 1.05f, look.ringColor, static_cast<uint32_t>(number), detail.ringSegments));
    });
  }
  if (look.atmosphere) {
    sl::GameObject& air = root.CreateChild("Atmosphere");
    air.transform().localScale = sl::Vector3(1.14f);
    auto glow = sl::Material::Create(name + "-glow", sl::MaterialKind::Additive, look.glowColor);
    glow->SetFloat("_Softness", 1.0f);
    glow->SetFloat("_DimWithLight", 1.0f);  // the air goes dark with the planet at night
    AddDetailed(air, glow, [&](const Detail&, size_t level) { return shared.airMeshes[level]; });
  }
}

// Paints the planets' surfaces side by side, on every core, then makes their templates.
void MakeTemplates(const std::vector<int>& numbers, const Shared& shared) {
  std::vector<sl::MeshData> bodies(numbers.size());
  sl::ParallelFor(numbers.size(), [&](size_t i) {
    const PlanetTemplates::Look look = PlanetTemplates::LookOf(numbers[i]);
    bodies[i] = sl::MeshFactory::Planet(look.paint, kSegments, kRings);
    if (look.icyPoles) WhitenPoles(bodies[i]);
  });
  for (size_t i = 0; i < numbers.size(); ++i) MakeTemplate(numbers[i], bodies[i], shared);
}

// The menu's scenery (SpaceBackdrop) shows these at once; the run's pool waits.
constexpr std::array<int, 3> kSeenFirst{2, 5, 12};
// Planets painted together after the menu's first picture: a few frames' worth each.
constexpr size_t kPerBatch = 6;

}  // namespace

void PlanetTemplates::Register() {
  // Painting is most of the start-up's work: only the menu's planets before its first
  // picture; the others in batches after it, or all at once when the run asks for one.
  std::shared_ptr<const Shared> shared = MakeShared();
  MakeTemplates({kSeenFirst.begin(), kSeenFirst.end()}, *shared);
  std::vector<int> batch;
  std::vector<std::string> paths;
  for (int number = 1; number <= kCount; ++number) {
    if (number == kSkipped || std::find(kSeenFirst.begin(), kSeenFirst.end(), number) != kSeenFirst.end()) continue;
    batch.push_back(number);
    paths.push_back(Path(number));
    if (batch.size() == kPerBatch || number == kCount) {
      sl::Resources::RegisterLater(std::move(paths), [batch, shared] { MakeTemplates(batch, *shared); });
      batch.clear();
      paths.clear();
    }
  }
}

}  // namespace starlift
