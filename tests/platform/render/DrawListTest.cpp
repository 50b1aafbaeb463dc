/*
 * Checks how a scene's renderers are sorted into batches for drawing, without drawing anything.
 * Each test fills a World, calls its Build and reads the opaque, transparent and additive groups
 * or the sky. The list belongs to the World and is filled anew by each Build, so results must be
 * read before the next one.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace sl {
namespace {

// A camera at the origin looking along +Z; objects are placed in front of it.
struct World {
  World() {
    GameObject& go = scene.CreateObject("Camera");
    camera = &go.AddComponent<Camera>();
    // Far enough for the level-of-detail case at 400, near enough to cut off the object at 900.
    camera->farClipPlane = 500.0f;
  }

  // Mesh and material may be null: the visibility test passes such objects to see them skipped.
  GameObject& Place(const Vector3& position, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material) {
    GameObject& go = scene.CreateObject("Thing");
    go.transform().localPosition = position;
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
  }

  const DrawList& Build(NearFade nearFade = {}) {
    const Matrix4 projection = camera->ProjectionMatrix(1.0f);
    // The eye is given as the origin because the camera is never moved. The projection's [1][1],
    // about 1.73 for 60 degrees, turns size over distance into a share of the picture's height,
    // which the levels of detail are chosen by.
    list.Build(scene, projection * camera->ViewMatrix(), Vector3(0.0f), nearFade, projection[1][1]);
    return list;
  }

  Scene scene{"draw list"};
  Camera* camera = nullptr;
  DrawList list;
  std::shared_ptr<Mesh> sphere = MeshFactory::Make("sphere", MeshFactory::Sphere(8, 6));
  std::shared_ptr<Mesh> box = MeshFactory::Make("box", MeshFactory::Box());
  std::shared_ptr<Material> rock = Material::Create("rock", MaterialKind::Lit);
  std::shared_ptr<Material> ice = Material::Create("ice", MaterialKind::Unlit);
};

TEST(DrawList, ObjectsSharingMeshAndMaterialShareOneBatch) {
  struct Case {
    const char* name;
    int materials;
    int meshes;
    size_t batches;
  };
  for (const Case& c : {Case{"one mesh, one material", 1, 1, 1}, Case{"two materials", 2, 1, 2},
                        Case{"two meshes", 1, 2, 2}, Case{"two of each", 2, 2, 4}}) {
    SCOPED_TRACE(c.name);
    World fresh;
    // The 20 by 10 grid at depth 60 lies wholly in view. With two of each, the mesh changes with
    // every object and the material with every second one, giving sphere and rock, box and rock,
    // sphere and ice, box and ice in turn. Neighbours differ, so one batch per pair needs real
    // grouping and not just joining runs.
    for (int i = 0; i < 200; ++i)
      fresh.Place(Vector3((i % 20) - 10.0f, (i / 20) - 5.0f, 60.0f),
                  c.meshes == 2 && i % 2 ? fresh.box : fresh.sphere,
                  c.materials == 2 && (i / 2) % 2 ? fresh.ice : fresh.rock);
    const DrawList& built = fresh.Build();
    ASSERT_EQ(built.opaque().size(), c.batches);
    size_t instances = 0;
    for (const DrawBatch& b : built.opaque()) instances += b.models.size();
    EXPECT_EQ(instances, 200u);
  }
}

TEST(DrawList, OnlyVisibleEnabledRenderersWithMeshAndMaterialAreDrawn) {
  World w;
  w.Place({0, 0, 10}, w.sphere, w.rock);  // drawn
  GameObject& parent = w.scene.CreateObject("Hidden parent");
  w.Place({0, 0, 10}, w.sphere, w.rock).SetParent(&parent);
  parent.SetActive(false);  // inactive in hierarchy
  w.Place({0, 0, 10}, w.sphere, w.rock).GetComponent<MeshRenderer>()->enabled = false;
  w.Place({0, 0, 10}, nullptr, w.rock);                      // no mesh
  w.Place({0, 0, 10}, w.sphere, nullptr);                    // no material
  w.Place({0, 0, -10}, w.sphere, w.rock);                    // behind the camera
  w.Place({40, 0, 10}, w.sphere, w.rock);                    // far off to the side
  w.Place({0, 0, 900}, w.sphere, w.rock);                    // past the far plane
  // At depth 10 the view reaches about 5.8 to the side. The centre at 12 is outside, but scaled by
  // 20 the sphere has a radius of 10 and its edge comes to 2.
  GameObject& big = w.Place({12, 0, 10}, w.sphere, w.rock);  // centre off screen,
  big.transform().localScale = Vector3(20.0f);               // but it reaches in
  const DrawList& built = w.Build();
  ASSERT_EQ(built.opaque().size(), 1u);
  // The first object and the big one share mesh and material, so both land in a single batch.
  EXPECT_EQ(built.opaque()[0].models.size(), 2u);
}

TEST(DrawList, TransparentObjectsComeFarthestFirst) {
  World w;
  auto glass = Material::Create("glass", MaterialKind::Transparent);
  w.Place({0, 0, 5}, w.sphere, glass);
  w.Place({0, 0, 30}, w.box, glass);
  w.Place({0, 0, 20}, w.box, glass);
  w.Place({0, 0, 10}, w.sphere, glass);
  const DrawList& built = w.Build();
  // The two boxes are neighbours once sorted, so they share a batch.
  ASSERT_EQ(built.transparent().size(), 2u);
  // Blending needs the far objects drawn first, so depth decides the order and only neighbours in
  // it may share a batch: boxes at 30 and 20, then spheres at 10 and 5.
  EXPECT_EQ(built.transparent()[0].mesh, w.box.get());
  // Column 3 of a model matrix holds its translation, so this z is the object's depth.
  EXPECT_FLOAT_EQ(built.transparent()[0].models[0][3].z, 30.0f);
  EXPECT_FLOAT_EQ(built.transparent()[0].models[1][3].z, 20.0f);
  EXPECT_FLOAT_EQ(built.transparent()[1].models[0][3].z, 10.0f);
  EXPECT_FLOAT_EQ(built.transparent()[1].models[1][3].z, 5.0f);
}

TEST(DrawList, ObjectsPassingCloseToTheCameraFadeOutInsteadOfFillingThePicture) {
  struct Case {
    const char* name;
    float z;             // the unit box's centre; its near face is 0.5 closer
    bool optsOut;
    MaterialKind kind;
    const char* drawnAs;  // "opaque", "transparent", "additive" or "nothing"
    float fade;
  };
  // The band used below runs from 2 to 6 and is measured to the near face. A centre at 4.5 puts
  // that face at 4.0, and (4 - 2) / (6 - 2) gives 0.5; a centre at 2 puts it at 1.5, before the
  // band starts, so nothing is drawn.
  const Case cases[] = {
      {"beyond the band", 10.0f, false, MaterialKind::Lit, "opaque", 1.0f},
      {"halfway into it", 4.5f, false, MaterialKind::Lit, "transparent", 0.5f},
      {"a glow halfway into it", 4.5f, false, MaterialKind::Additive, "additive", 0.5f},
      {"closer than its start", 2.0f, false, MaterialKind::Lit, "nothing", 0.0f},
      {"opted out, close by", 2.0f, true, MaterialKind::Lit, "opaque", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& thing = w.Place({0, 0, c.z}, w.box, Material::Create("m", c.kind));
    thing.GetComponent<MeshRenderer>()->fadesNearCamera = !c.optsOut;
    const DrawList& built = w.Build(NearFade{2.0f, 6.0f});
    // A half-faded Lit object has to be blended and so moves to the transparent group, while a
    // glow is blended already and stays additive.
    const std::string drawnAs = !built.opaque().empty()        ? "opaque"
                                : !built.transparent().empty() ? "transparent"
                                : !built.additive().empty()    ? "additive"
                                                               : "nothing";
    EXPECT_EQ(drawnAs, c.drawnAs);
    // The row that draws nothing has no batches to visit, so for it the group check above decides
    // alone.
    for (const auto* group : {&built.opaque(), &built.transparent(), &built.additive()})
      for (const DrawBatch& batch : *group) EXPECT_NEAR(batch.fade, c.fade, 1e-4f);
    // Without a band everything is drawn as its material says.
    EXPECT_EQ(w.Build().opaque().size() + w.list.additive().size(), 1u);
  }
}

TEST(DrawList, FarObjectsDrawTheirSimplerLevelsOfDetail) {
  // The 60-degree camera: a unit sphere (box radius 0.87) at distance d spans 1.5 / d of
  // the picture's height.
  struct Case {
    float distance;
    const char* drawn;  // the mesh's name
  };
  // The shares are 0.3, 0.075, 0.015 and about 0.004. The first is above both limits, the second
  // below 0.2 only, the third below 0.03; the last shows that the coarsest mesh stays in use
  // however small the object gets.
  const Case cases[] = {{5.0f, "sphere"}, {20.0f, "medium"}, {100.0f, "coarse"}, {400.0f, "coarse"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    World w;
    auto medium = MeshFactory::Make("medium", MeshFactory::Sphere(6, 4));
    auto coarse = MeshFactory::Make("coarse", MeshFactory::Sphere(4, 3));
    GameObject& thing = w.Place({0, 0, c.distance}, w.sphere, w.rock);
    // Each limit is the share of the picture's height below which that mesh takes over, listed
    // from the finer to the coarser.
    thing.GetComponent<MeshRenderer>()->lods = {{medium, 0.2f}, {coarse, 0.03f}};
    const DrawList& built = w.Build();
    ASSERT_EQ(built.opaque().size(), 1u);
    EXPECT_EQ(built.opaque()[0].mesh->name, c.drawn);
  }
  // Without the projection's scale every renderer draws its own mesh.
  World w;
  GameObject& thing = w.Place({0, 0, 100}, w.sphere, w.rock);
  thing.GetComponent<MeshRenderer>()->lods = {{MeshFactory::Make("c", MeshFactory::Sphere(4, 3)), 0.5f}};
  // The last two arguments are left out. At distance 100 the share of 0.015 is far below the limit
  // of 0.5, so only the missing scale keeps the renderer's own mesh.
  w.list.Build(w.scene, w.camera->ProjectionMatrix(1.0f) * w.camera->ViewMatrix(), Vector3(0.0f));
  EXPECT_EQ(w.list.opaque()[0].mesh, w.sphere.get());
}

TEST(DrawList, SkyMaterialsAreTheBackgroundNotGeometry) {
  World w;
  auto stars = Material::Create("stars", MaterialKind::Sky);
  w.Place({0, 0, 10}, w.sphere, stars);
  // With no skybox in the settings, the sky material on a placed object is used.
  EXPECT_EQ(w.Build().sky(), stars.get());
  EXPECT_TRUE(w.list.opaque().empty());
  auto settingsSky = Material::Create("settings sky", MaterialKind::Sky);
  RenderSettings::Of(w.scene).skybox = settingsSky;
  // The placed object is still there, so this shows that the settings' skybox wins over it.
  EXPECT_EQ(w.Build().sky(), settingsSky.get());
}

}  // namespace
}  // namespace sl
