/*
 * Checks the geometry MeshFactory builds and the way Mesh mends bad input, working on vertex and
 * index arrays alone, with no window opened. A table of shapes feeds both the size check and the
 * winding check, so a row added there is covered by both, while rocks join only the winding check.
 * Winding is judged by a face normal taken from the index order, and the same helper serves the
 * merged model. The other tests compare seeds, repaired data and painted colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"

namespace sl {
namespace {

// One row of the shape table. Each test calls make for fresh data, and convex switches on the
// check that faces look away from the origin.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  Vector3 size;  // expected local box size
  bool convex;
};

std::vector<ShapeCase> Shapes() {
  return {
      {"sphere", [] { return MeshFactory::Sphere(); }, Vector3(1.0f), true},
      {"cone", [] { return MeshFactory::Cone(); }, Vector3(1.0f), true},
      {"cylinder", [] { return MeshFactory::Cylinder(); }, Vector3(1.0f), true},
      {"box",
       [] {
         return MeshFactory::Box({2.0f, 1.0f, 0.5f});
       },
       Vector3(2.0f, 1.0f, 0.5f), true},
      {"torus", [] { return MeshFactory::Torus(0.2f); }, Vector3(1.0f, 0.2f, 1.0f), false},
      {"planet", [] { return MeshFactory::Planet({SurfacePaint::Pattern::Craters}); },
       Vector3(1.0f), true},
  };
}

// t is the position of the triangle's first index, not the triangle's number, so callers step it
// by 3. The result is not normalised: its length is twice the area, so zero means a degenerate
// triangle. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), towards a viewer who sees them
// counter-clockwise.
Vector3 FaceNormal(const MeshData& m, size_t t) {
  const Vector3& a = m.positions[m.indices[t]];
  const Vector3& b = m.positions[m.indices[t + 1]];
  const Vector3& c = m.positions[m.indices[t + 2]];
  return glm::cross(b - a, c - a);
}

TEST(MeshFactory, ShapesHaveTheirUnitSizeCentredOnTheOrigin) {
  for (const ShapeCase& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const auto mesh = MeshFactory::Make(shape.name, shape.make());
    const Bounds& box = mesh->bounds();
    EXPECT_NEAR(box.size.x, shape.size.x, 1e-3f);
    EXPECT_NEAR(box.size.y, shape.size.y, 1e-3f);
    EXPECT_NEAR(box.size.z, shape.size.z, 1e-3f);
    EXPECT_NEAR(glm::length(box.center), 0.0f, 1e-3f);
  }
}

TEST(MeshFactory, RocksFitAUnitBoxAndFollowTheirSeed) {
  const MeshData rock = MeshFactory::Rock(7, 0.4f);
  const Bounds box = rock.ComputeBounds();
  // Only the longest side has to reach 1; the other two may be shorter.
  EXPECT_NEAR(std::max({box.size.x, box.size.y, box.size.z}), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(box.center), 0.0f, 1e-4f);
  EXPECT_EQ(MeshFactory::Rock(7, 0.4f).positions, rock.positions);  // same seed, same rock
  EXPECT_NE(MeshFactory::Rock(8, 0.4f).positions, rock.positions);
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the model.
TEST(MeshFactory, TrianglesWindOutwardAndAgreeWithTheirNormals) {
  auto shapes = Shapes();
  shapes.push_back({"rock", [] { return MeshFactory::Rock(3, 0.3f); }, Vector3(1.0f), false});
  for (const ShapeCase& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const MeshData m = shape.make();
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_GT(m.triangleCount(), 0u);
    int wrong = 0, inward = 0;
    // Writing the bound as t + 2 keeps it from wrapping on an empty list and leaves out an
    // incomplete last triangle.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const Vector3 face = FaceNormal(m, t);
      // This must come before the sign tests, because a zero normal gives a dot product of 0 and
      // would be counted as wrong winding.
      ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
      const Vector3 normals =
          m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
      // Only the sign matters, so the sum of the three corner normals does as well as their
      // average.
      if (glm::dot(face, normals) <= 0.0f) ++wrong;
      const Vector3 centroid = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] +
                                m.positions[m.indices[t + 2]]) /
                               3.0f;
      // On a convex shape around the origin the centroid itself points outward. A torus would fail
      // this on its inner ring, where correct faces look towards the axis.
      if (shape.convex && glm::dot(face, centroid) <= 0.0f) ++inward;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(inward, 0);
  }
}

TEST(MeshFactory, MergedPartsKeepTheirPlaceColourAndOutsideFaces) {
  MeshData rocket;
  rocket.Append(MeshFactory::Cylinder(), Matrix4(1.0f), {255, 0, 0, 255});
  // The nose cone on top, and a fin mirrored to the other side (a mirror flips winding).
  rocket.Append(MeshFactory::Cone(), glm::translate(Matrix4(1.0f), Vector3(0, 1, 0)),
                {0, 0, 255, 255});
  // The scale applies first and the move second, so the mirrored box ends up centred on x = 1.
  rocket.Append(MeshFactory::Box(),
                glm::scale(glm::translate(Matrix4(1.0f), Vector3(1, 0, 0)), Vector3(-1, 1, 1)));

  const Bounds box = rocket.ComputeBounds();
  // The cylinder spans y -0.5 to 0.5 and the raised cone 0.5 to 1.5, while the fin reaches x = 1 +
  // 0.5.
  EXPECT_NEAR(box.min().y, -0.5f, 1e-4f);
  EXPECT_NEAR(box.max().y, 1.5f, 1e-4f);
  EXPECT_NEAR(box.max().x, 1.5f, 1e-4f);
  const size_t cylinderVertices = MeshFactory::Cylinder().positions.size();
  EXPECT_EQ(rocket.colors.front(), (Color32{255, 0, 0, 255}));
  // Parts are appended in order, so the cone's first vertex follows the cylinder's last.
  EXPECT_EQ(rocket.colors[cylinderVertices], (Color32{0, 0, 255, 255}));
  EXPECT_EQ(rocket.colors.back(), (Color32{}));  // a white tint keeps the part's colour
  const size_t firstFinIndex =
      MeshFactory::Cylinder().indices.size() + MeshFactory::Cone().indices.size();
  for (size_t t = firstFinIndex; t < rocket.indices.size(); t += 3) {
    const Vector3 centroid =
        (rocket.positions[rocket.indices[t]] + rocket.positions[rocket.indices[t + 1]] +
         rocket.positions[rocket.indices[t + 2]]) /
        3.0f;
    // Outward is measured from the fin's own centre, (1, 0, 0), not from the model's origin.
    EXPECT_GT(glm::dot(FaceNormal(rocket, t), centroid - Vector3(1, 0, 0)), 0.0f);
  }
  // Each part's indices start at 0 on their own, so they must be shifted within range when merged.
  for (uint32_t i : rocket.indices) ASSERT_LT(i, rocket.positions.size());
}

TEST(Mesh, BrokenGeometryIsRepairedNotTrusted) {
  // Empties the log, so that the count below covers only this repair.
  Log::TakeRecent();
  MeshData data;
  data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  data.indices = {0, 1, 2, 0, 2, 9};  // the second triangle points past the vertices
  const auto mesh = Mesh::Create("broken", data);
  EXPECT_EQ(mesh->triangleCount(), 1);
  EXPECT_EQ(mesh->data().normals.size(), 3u);  // computed
  EXPECT_EQ(mesh->data().colors.size(), 3u);   // white
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  const uint64_t before = mesh->version();
  mesh->SetData(MeshFactory::Box());
  EXPECT_NE(mesh->version(), before);
  EXPECT_NEAR(mesh->bounds().size.x, 1.0f, 1e-5f);
}

TEST(MeshFactory, PaintedPlanetsDifferFromEachOther) {
  auto colours = [](SurfacePaint::Pattern pattern, uint32_t seed) {
    SurfacePaint paint;
    paint.pattern = pattern;
    paint.seed = seed;
    return MeshFactory::Planet(paint).colors;
  };
  const auto bands = colours(SurfacePaint::Pattern::Bands, 1);
  EXPECT_NE(bands, colours(SurfacePaint::Pattern::Craters, 1));
  EXPECT_NE(bands, colours(SurfacePaint::Pattern::Bands, 2));
  EXPECT_EQ(bands, colours(SurfacePaint::Pattern::Bands, 1));
  // Brightness is the channel sum, 0 to 765; a spread above 100 shows that the pattern is visible
  // and not almost flat.
  const auto [darkest, lightest] =
      std::minmax_element(bands.begin(), bands.end(),
                          [](Color32 a, Color32 b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
  EXPECT_GT(lightest->r + lightest->g + lightest->b - (darkest->r + darkest->g + darkest->b), 100);
}

}  // namespace
}  // namespace sl
