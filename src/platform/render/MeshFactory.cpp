/*
 * Builds triangle shapes around the origin, colours them by vertex and wraps them as shared
 * meshes. Sphere, Cylinder and Torus step through angles and repeat the first column at the end of
 * the turn, while Rock distorts a split icosahedron, facets it and rescales it. Planet is Sphere
 * followed by Paint, so its vertices stay in Sphere's grid order, which CoarserSphere relies on to
 * pick out rows and columns. Variation comes from Noise with an explicit seed, and this code keeps
 * no state between calls.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/render/Noise.h"

namespace sl {
namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t Index(size_t i) { return static_cast<uint32_t>(i); }

void AddVertex(MeshData& m, const Vector3& p, const Vector3& n, Color32 c) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.colors.push_back(c);
}

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Blends all four channels, alpha included. From 200 to 90 at t = 0.7 gives 200 - 77 = 123.
Color32 Mix(Color32 a, Color32 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto mix = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Brightening saturates instead of wrapping round: 220 x 1.25 = 275 is stored as 255. Alpha is
// left as it is.
Color32 Scale(Color32 c, float k) {
  auto s = [k](uint8_t x) {
    return static_cast<uint8_t>(std::clamp(std::lround(static_cast<float>(x) * k), 0L, 255L));
  };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

// An even spread of heights with an even spread of angles covers a sphere evenly, without crowding
// the poles. The height goes into y, and each index uses two draws, 2i and 2i + 1.
Vector3 RandomDirection(uint32_t index, uint32_t seed) {
  const float z = Noise::Random01(index * 2u, seed) * 2.0f - 1.0f;
  const float a = Noise::Random01(index * 2u + 1u, seed) * 2.0f * kPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

/// A unit sphere built by splitting an icosahedron's faces, for rocks.
MeshData Icosphere(int detail) {
  // The golden ratio: these twelve points are the corners of a regular icosahedron, pushed onto
  // the unit sphere below.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = glm::normalize(p);
  std::vector<std::array<uint32_t, 3>> faces = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level turns a face into four, so 20 faces become 320 at detail 2. Detail 0 leaves the
  // plain icosahedron.
  for (int level = 0; level < detail; ++level) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto mid = [&](uint32_t a, uint32_t b) {
      // The sorted pair makes edge a-b and edge b-a the same key, so the two faces on an edge
      // share one midpoint and no crack can open when the vertices are moved later.
      auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      const uint32_t made = Index(v.size() - 1);
      midpoints.emplace(key, made);
      return made;
    };
    std::vector<std::array<uint32_t, 3>> finer;
    for (auto& f : faces) {
      const uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces.swap(finer);
  }
  MeshData m;
  m.positions = v;
  m.normals = v;
  m.colors.assign(v.size(), Color32{});
  for (auto& f : faces) {
    // Wind every face outward, whatever order the table lists it in.
    const Vector3 n = glm::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]);
    // On a sphere around the origin the sum of the corners points outward, so a negative dot
    // product means the face looks inward.
    if (glm::dot(n, v[f[0]] + v[f[1]] + v[f[2]]) < 0.0f) std::swap(f[1], f[2]);
    AddTriangle(m, f[0], f[1], f[2]);
  }
  return m;
}

// The triangles of a sphere whose (rings + 1) x (segments + 1) grid of vertices is in place.
void SphereTriangles(MeshData& m, int segments, int rings) {
  // One more than the segments, because the first column is stored again at the end of each row.
  const auto row = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // Corner a is at ring i, b is below it, d is next to it and c is below d. Leaving out the
      // pole triangles gives 2 x segments x (rings - 1) in all: 1216 for a 32 by 20 sphere.
      const uint32_t a = Index(static_cast<size_t>(i) * row + static_cast<size_t>(j));
      const uint32_t b = a + row, c = a + row + 1, d = a + 1;
      // Next to a pole one of the quad's two triangles has no area: leave it out.
      if (i != rings - 1) AddTriangle(m, a, c, b);
      if (i != 0) AddTriangle(m, a, d, c);
    }
}
}  // namespace

MeshData MeshFactory::Sphere(int segments, int rings, Color32 color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  // Rows run from the +Y pole to the -Y pole. A pole is a whole row of vertices at one point,
  // which keeps the grid regular for SphereTriangles and CoarserSphere.
  for (int i = 0; i <= rings; ++i) {
    const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi));
      AddVertex(m, n * 0.5f, n, color);
    }
  }
  SphereTriangles(m, segments, rings);
  return m;
}

MeshData MeshFactory::CoarserSphere(const MeshData& sphere, int segments, int rings, int step) {
  MeshData m;
  // The same limits as in Sphere, so the arguments that built the mesh describe its grid here too.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const auto row = static_cast<size_t>(segments + 1);
  // Both steps must land exactly on the last row and column, or the ball would not close. A 48 by
  // 32 planet has 49 x 33 = 1617 vertices; step 4 makes it 12 by 8, while step 5 returns it
  // unchanged.
  if (step < 1 || segments % step != 0 || rings % step != 0 || segments / step < 3 ||
      rings / step < 2 || sphere.positions.size() != row * static_cast<size_t>(rings + 1))
    return sphere;
  const bool normals = sphere.normals.size() == sphere.positions.size();
  const bool colors = sphere.colors.size() == sphere.positions.size();
  for (int i = 0; i <= rings; i += step)
    for (int j = 0; j <= segments; j += step) {
      const size_t v = static_cast<size_t>(i) * row + static_cast<size_t>(j);
      m.positions.push_back(sphere.positions[v]);
      if (normals) m.normals.push_back(sphere.normals[v]);
      if (colors) m.colors.push_back(sphere.colors[v]);
    }
  SphereTriangles(m, segments / step, rings / step);
  return m;
}

MeshData MeshFactory::Cylinder(int segments, Color32 color) {
  segments = std::max(segments, 3);
  MeshData m;
  // Each column adds a bottom and then a top vertex, so column j holds indices 2j and 2j + 1.
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const Vector3 radial(std::cos(phi), 0.0f, std::sin(phi));
    AddVertex(m, radial * 0.5f + Vector3(0, -0.5f, 0), radial, color);
    AddVertex(m, radial * 0.5f + Vector3(0, 0.5f, 0), radial, color);
  }
  for (int j = 0; j < segments; ++j) {
    const uint32_t b0 = Index(static_cast<size_t>(j) * 2), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    AddTriangle(m, b0, t0, t1);
    AddTriangle(m, b0, t1, b1);
  }
  // The caps get vertices of their own, since their normals point along Y while the side's point
  // outward; sharing them would blur the hard edge.
  for (float y : {-0.5f, 0.5f}) {
    const Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    const uint32_t centre = Index(m.positions.size());
    AddVertex(m, Vector3(0, y, 0), n, color);
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      AddVertex(m, Vector3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi)), n, color);
    }
    for (int j = 0; j < segments; ++j) {
      const uint32_t r0 = centre + 1 + Index(static_cast<size_t>(j)), r1 = r0 + 1;
      // Seen from above, growing angles run the other way round than from below, so the top cap
      // swaps its rim vertices to face outward.
      if (y > 0)
        AddTriangle(m, centre, r1, r0);
      else
        AddTriangle(m, centre, r0, r1);
    }
  }
  return m;
}

MeshData MeshFactory::Cone(int segments, Color32 color) {
  segments = std::max(segments, 3);
  MeshData m;
  for (int j = 0; j < segments; ++j) {
    const float phi0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float phi1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
    const float mid = (phi0 + phi1) * 0.5f;
    // Slope normal of a cone of height 1 and radius 0.5.
    auto slope = [](float phi) {
      // The side runs from (0.5, -0.5) to (0, 0.5), direction (-0.5, 1); the normal (1, 0.5) is
      // perpendicular to it.
      return glm::normalize(Vector3(std::cos(phi), 0.5f, std::sin(phi)));
    };
    const uint32_t base = Index(m.positions.size());
    AddVertex(m, Vector3(0.5f * std::cos(phi0), -0.5f, 0.5f * std::sin(phi0)), slope(phi0), color);
    // The tip is repeated for each side face with the normal of that face's middle angle, because
    // one shared tip would have no single slope direction.
    AddVertex(m, Vector3(0, 0.5f, 0), slope(mid), color);
    AddVertex(m, Vector3(0.5f * std::cos(phi1), -0.5f, 0.5f * std::sin(phi1)), slope(phi1), color);
    AddTriangle(m, base, base + 1, base + 2);
  }
  const uint32_t centre = Index(m.positions.size());
  AddVertex(m, Vector3(0, -0.5f, 0), Vector3(0, -1, 0), color);
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    AddVertex(m, Vector3(0.5f * std::cos(phi), -0.5f, 0.5f * std::sin(phi)), Vector3(0, -1, 0),
              color);
  }
  for (int j = 0; j < segments; ++j) {
    const uint32_t r0 = centre + 1 + Index(static_cast<size_t>(j));
    AddTriangle(m, centre, r0, r0 + 1);
  }
  return m;
}

MeshData MeshFactory::Box(const Vector3& size, Color32 color) {
  MeshData m;
  const Vector3 half = size * 0.5f;
  // Each face: its normal and two edge directions whose cross product is that normal.
  const std::array<std::array<Vector3, 3>, 6> faces = {{
      {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
      {Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
      {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
      {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
      {Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0)},
  }};
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    const uint32_t base = Index(m.positions.size());
    // These corners go counter-clockwise seen from outside because u x v = n. Multiplying by half
    // moves the face out along n and sizes it in one step.
    for (const auto& corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
      AddVertex(m, (n + u * corner.x + v * corner.y) * half, n, color);
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
  }
  return m;
}

MeshData MeshFactory::Torus(float thickness, int segments, int sides, Color32 color) {
  thickness = std::clamp(thickness, 0.01f, 0.9f);
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const float minor = thickness * 0.5f;
  // Puts the tube's outer edge at 0.5 whatever the thickness: 0.2 gives a tube radius of 0.1
  // around a circle of 0.4.
  const float major = 0.5f - minor;
  MeshData m;
  for (int i = 0; i <= segments; ++i) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 radial(std::cos(phi), 0.0f, std::sin(phi));
    for (int k = 0; k <= sides; ++k) {
      const float theta = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const Vector3 dir = radial * std::cos(theta) + Vector3(0, std::sin(theta), 0);
      AddVertex(m, radial * major + dir * minor, dir, color);
    }
  }
  // Vertices are grouped by cross-section, each with its first point repeated at the end, so the
  // next cross-section is sides + 1 indices on.
  const auto row = static_cast<uint32_t>(sides + 1);
  for (int i = 0; i < segments; ++i)
    for (int k = 0; k < sides; ++k) {
      const uint32_t a = Index(static_cast<size_t>(i) * row + static_cast<size_t>(k));
      const uint32_t b = a + row, c = a + row + 1, d = a + 1;
      AddTriangle(m, a, d, c);
      AddTriangle(m, a, c, b);
    }
  return m;
}

MeshData MeshFactory::Rock(uint32_t seed, float roughness, int detail, Color32 color) {
  roughness = std::clamp(roughness, 0.0f, 0.8f);
  MeshData m = Icosphere(std::clamp(detail, 0, 4));
  // A squashed, lumpy ball: a random stretch per axis, then noise on the radius.
  const Vector3 stretch(0.8f + 0.2f * Noise::Random01(1, seed),
                        0.7f + 0.3f * Noise::Random01(2, seed),
                        0.8f + 0.2f * Noise::Random01(3, seed));
  for (Vector3& p : m.positions) {
    // The seed also shifts the sampled region; the remainder keeps that shift at 96 or less, where
    // floats still tell neighbouring vertices apart.
    const float lump = Noise::Fractal(p * 1.8f + Vector3(static_cast<float>(seed % 97u)), seed, 3);
    // A lump of 0.5 leaves the radius alone; at roughness 0.3 a lump of 0.75 gives a factor of
    // 1.15. With roughness 0 only the stretch remains.
    p *= (1.0f + roughness * (lump - 0.5f) * 2.0f) * stretch;
  }
  for (Color32& c : m.colors) c = color;
  // Must follow the distortion, because the face normals are taken from the final shape. The
  // centring and even scaling below do not change them.
  m.MakeFlatShaded();
  const Bounds box = m.ComputeBounds();
  // The small floor prevents a division by zero if the box has no size.
  const float largest = std::max({box.size.x, box.size.y, box.size.z, 1e-6f});
  for (Vector3& p : m.positions) p = (p - box.center) / largest;
  return m;
}

// Replaces every vertex colour, whatever was there before. The colour depends only on the
// direction from the box centre, so size does not matter and the doubled vertices along a sphere's
// seam match.
void MeshFactory::Paint(MeshData& mesh, const SurfacePaint& paint) {
  const Bounds box = mesh.ComputeBounds();
  const float strength = std::clamp(paint.strength, 0.0f, 1.0f);
  const int count = std::max(paint.count, 1);
  struct Blot {
    Vector3 centre;
    float radius;  // as the cosine of its angular radius
  };
  std::vector<Blot> blots;
  if (paint.pattern == SurfacePaint::Pattern::Craters ||
      paint.pattern == SurfacePaint::Pattern::Spots)
    for (int i = 0; i < count; ++i) {
      // An angle in radians, compared directly with the acos results below. Adding 50 takes the
      // draws away from those used for the first 25 directions: 6 blots use 0 to 11 for directions
      // and 50 to 55 for sizes.
      const float angle =
          0.12f + 0.35f * Noise::Random01(Index(static_cast<size_t>(i)) + 50u, paint.seed);
      blots.push_back({RandomDirection(Index(static_cast<size_t>(i)), paint.seed), angle});
    }
  if (mesh.colors.size() != mesh.positions.size()) mesh.colors.resize(mesh.positions.size());
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    Vector3 d = mesh.positions[v] - box.center;
    const float length = glm::length(d);
    d = length > 0.0f ? d / length : Vector3(0, 1, 0);
    const float grain = Noise::Fractal(d * 6.0f, paint.seed, 3);
    // Grain varies the brightness gently around the primary colour; a grain of 0.5 leaves it
    // unchanged.
    Color32 c = Scale(paint.primary, 0.9f + 0.2f * grain);
    switch (paint.pattern) {
      case SurfacePaint::Pattern::Plain:
        break;
      case SurfacePaint::Pattern::Bands: {
        const float wobble = (Noise::Fractal(d * 2.5f, paint.seed + 7u, 3) - 0.5f) * 0.5f;
        // d.y spans 2 from pole to pole, so apart from the wobble the sine makes `count` full
        // cycles: 6 bands of each colour for a count of 6.
        const float band = 0.5f + 0.5f * std::sin((d.y + wobble) * static_cast<float>(count) * kPi);
        c = Mix(c, Scale(paint.secondary, 0.9f + 0.2f * grain), band * strength);
        break;
      }
      case SurfacePaint::Pattern::Craters:
        for (const Blot& b : blots) {
          // Rounding can push the dot product just past 1, where acos would give NaN.
          const float angle = std::acos(std::clamp(glm::dot(d, b.centre), -1.0f, 1.0f));
          const float r = angle / b.radius;  // 0 at the centre, 1 at the rim
          // With a radius of 0.2 the floor reaches 0.16 and the rim 0.21. Blots are applied in
          // order, so a later crater covers an earlier one where they overlap.
          if (r < 0.8f)
            c = Mix(c, Scale(paint.secondary, 0.8f + 0.2f * grain), strength);
          else if (r < 1.05f)
            c = Mix(c, Scale(paint.primary, 1.25f), strength * 0.8f);  // the raised rim
        }
        break;
      case SurfacePaint::Pattern::Spots:
        for (const Blot& b : blots) {
          const float angle = std::acos(std::clamp(glm::dot(d, b.centre), -1.0f, 1.0f));
          const float r = angle / b.radius;
          // Fades smoothly to nothing at the edge: halfway out, a strength of 0.7 mixes in 0.7 x
          // 0.75 = 0.525.
          if (r < 1.0f) c = Mix(c, paint.secondary, strength * (1.0f - r * r));
        }
        break;
      case SurfacePaint::Pattern::Marble: {
        // Bending the sample position with other noise turns round blobs into winding veins;
        // separate seeds keep the three axes from moving together.
        const Vector3 warp(Noise::Fractal(d * 2.0f, paint.seed + 11u, 3),
                           Noise::Fractal(d * 2.0f, paint.seed + 12u, 3),
                           Noise::Fractal(d * 2.0f, paint.seed + 13u, 3));
        const float vein =
            Noise::Fractal(d * static_cast<float>(count) * 0.5f + warp * 3.0f, paint.seed + 14u, 4);
        // Noise up to 0.35 stays primary and from 0.75 on the pattern has its full strength.
        c = Mix(c, paint.secondary, std::clamp((vein - 0.35f) * 2.5f, 0.0f, 1.0f) * strength);
        break;
      }
    }
    // Mix blends alpha too, so the secondary colour's alpha would otherwise show through in the
    // pattern.
    c.a = paint.primary.a;
    mesh.colors[v] = c;
  }
}

MeshData MeshFactory::Planet(const SurfacePaint& paint, int segments, int rings) {
  MeshData m = Sphere(segments, rings);
  Paint(m, paint);
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Make(std::string name, MeshData data) {
  return Mesh::Create(std::move(name), std::move(data));
}

}  // namespace sl
