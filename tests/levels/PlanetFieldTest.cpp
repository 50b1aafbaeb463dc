// The planet field of every level: the first planets, the pace of the later ones, where
// they stand in the corridor, and how a retired level's planet routine winds down.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "levels/LevelGenerator.h"
#include "levels/LevelOne.h"
#include "levels/LevelTwo.h"
#include "levels/PlanetField.h"
#include "levels/MeshWidth.h"
#include "platform/render/Material.h"
#include "levels/LevelFixture.h"

namespace starlift::test {
namespace {

/// The templates in a level's `planets` pool, read by name as tools see them.
class PoolReader : public sl::FieldVisitor {
 public:
  void Visit(const char* name, sl::RefBase& v) override {
    // Matches only names that begin with the prefix, so other references of the level are passed
    // over. Entries keep the order of the visit, which lets a test compare them index by index.
    if (std::string(name).rfind("planets[", 0) == 0) pool.push_back(v.GetObject());
  }
  std::vector<sl::Object*> pool;
};

// Keeps the order of placing, so comparing the result also checks which planet came first.
std::vector<float> Heights(const std::vector<PlacedPlanet>& placed) {
  std::vector<float> heights;
  for (const auto& p : placed) heights.push_back(p.position.y);
  return heights;
}

using PlanetFieldTest = LevelFixture;

TEST_F(PlanetFieldTest, LevelOnePlacesSevenFirstPlanetsInsideTheCorridorAtOnce) {
  controller->skyMaterial = sl::Material::Create("Sky", sl::MaterialKind::Sky);
  controller->skyMaterial->SetFloat("_Exposure", 0.0f);  // a previous run ended at night

  StartLevel(0);

  // Six planets stand at fixed heights 200 apart; the seventh is 2000 above the rocket, which is
  // still at 0.
  EXPECT_EQ(Heights(Placed()), (std::vector<float>{200, 400, 600, 800, 1000, 1200, 2000}));
  // With meshes 1 wide, a planet's scale is also its width. The bound is 250 - 10 = 240, so the
  // largest planet, at scale 99, may stand at most 141 from the axis on x.
  const float bound = LevelGenerator::kGameTunnel - kRocketWidth;  // planet meshes are 1 wide
  for (const auto& p : Placed()) {
    EXPECT_EQ(p.tmpScale, std::floor(p.tmpScale));
    EXPECT_GE(p.tmpScale, 50.0f);
    EXPECT_LE(p.tmpScale, 99.0f);
    EXPECT_LE(std::abs(p.position.x), bound - p.tmpScale) << p.position.x;
    EXPECT_LT(std::abs(p.position.z), 50.0f) << "drifts from the rocket's z, clear of the walls";
  }
  EXPECT_EQ(controller->skyMaterial->GetFloat("_Exposure"), StaticPrefabs::skyIntensity);
}

TEST_F(PlanetFieldTest, LaterLevelsStackTwoPlanetsFromTheGroundAndDrawFromTheirPrefix) {
  const size_t poolLengths[] = {8, 16, 24, 32, 40, 40};
  for (uint8_t level = 1; level <= 5; ++level) {
    PlacementProbe::placed.clear();
    // The levels share one scene here, and those started earlier are not retired. No frame runs in
    // the loop, so their routines cannot add planets to the record. At level 2 the rocket is at
    // 10000, and the third planet is expected at 12000.
    MoveRocketTo(5000.0f * level);

    auto generator = StartLevel(level);

    EXPECT_EQ(Heights(Placed()), (std::vector<float>{200, 400, 5000.0f * level + 2000}))
        << "level " << int(level);
    PoolReader reader;
    generator->Reflect(reader);
    ASSERT_EQ(reader.pool.size(), poolLengths[level]);
    for (size_t i = 0; i < reader.pool.size(); ++i)
      EXPECT_EQ(reader.pool[i], StaticPrefabs::planets[i].Get()) << "level " << int(level);
  }
}

TEST_F(PlanetFieldTest, OnePlanetPerClimbOfTwoHundredAndNeverMoreThanOnePerFrame) {
  StartLevel(1);
  const size_t first = Placed().size();

  // One short of the step: a climb of 199 places nothing, while exactly 200 places a planet at 200
  // + 2000 = 2200.
  MoveRocketTo(199.0f);
  Frames(2);
  EXPECT_EQ(Placed().size(), first);

  MoveRocketTo(200.0f, 30.0f);
  Frames(1);
  ASSERT_EQ(Placed().size(), first + 1);
  EXPECT_EQ(Placed().back().position.y, 2200.0f);
  // The drift stays within 50 of the rocket's z, so with z at 30 the lowest value is -20.
  EXPECT_GE(Placed().back().position.z, -20.0f) << "follows the rocket's z";

  // A hyper jump past several steps of 200 places one planet; skipped heights stay empty.
  MoveRocketTo(1400.0f);
  // Several frames run so that planets for the skipped steps would show if they were made up
  // later, one per frame. The next planet is due at 1400 + 200 = 1600, which is why 1599 still
  // places none.
  Frames(5);
  ASSERT_EQ(Placed().size(), first + 2);
  EXPECT_EQ(Placed().back().position.y, 3400.0f);
  MoveRocketTo(1599.0f);
  Frames(2);
  EXPECT_EQ(Placed().size(), first + 2);
  MoveRocketTo(1600.0f);
  Frames(1);
  EXPECT_EQ(Placed().size(), first + 3);
}

TEST_F(PlanetFieldTest, RetiredLevelPlacesItsPendingPlanetThenStops) {
  // Level numbers start at 0, so 1 makes a LevelTwo; the cast gives access to its stop flag and
  // controller.
  auto levelTwo = std::dynamic_pointer_cast<LevelTwo>(StartLevel(1));
  Frames(1);
  const size_t first = Placed().size();
  // Destroy sets the stop flag and lets go of the controller, but the planet routine is already
  // waiting for the climb to 200. It finishes that wait, places one planet and ends, so the climb
  // to 800 brings nothing.
  levelTwo->Destroy();
  EXPECT_TRUE(levelTwo->isLevelStop);
  EXPECT_FALSE(levelTwo->controller);

  MoveRocketTo(200.0f);
  Frames(1);
  EXPECT_EQ(Placed().size(), first + 1) << "the planet it was waiting to place";
  MoveRocketTo(800.0f);
  Frames(3);
  EXPECT_EQ(Placed().size(), first + 1);
}

/// The least a level needs to run the planet routine.
struct BareLevel {
  // PlanetField::Spawn takes the level's type as it comes, so this struct needs no base class,
  // only members with the names the routine uses. Renaming one breaks the build of this test.
  std::vector<sl::Ref<sl::GameObject>> planets;
  sl::Ref<sl::GameObject> rocket;
  bool isLevelStop = false;
  float gameTunnel = 250.0f, startPlanetPointY = 2000.0f, betweenPlanet = 200.0f;
  sl::Vector3 spawnPlanetPosition{0.0f};
};

TEST_F(PlanetFieldTest, RoutineLetsGoOfItsLevelWhenTheRocketIsGone) {
  auto level = std::make_shared<BareLevel>();
  level->planets.assign(StaticPrefabs::planets.begin(), StaticPrefabs::planets.begin() + 8);
  level->rocket = rocket;
  // The weak pointer watches without owning. The level is then moved into the routine, leaving the
  // test no share in it, so expiry shows that the routine has ended and released the level.
  std::weak_ptr<BareLevel> watch = level;
  controller->StartRoutine(PlanetField::Spawn(std::move(level), 3));
  Frames(2);
  ASSERT_FALSE(watch.expired()) << "waiting for the rocket to climb";

  sl::Destroy(*rocket);
  Frames(3);
  EXPECT_TRUE(watch.expired());
  // These are the three first planets; losing the rocket must not place another.
  EXPECT_EQ(Placed().size(), 3u);
}

TEST(PlanetFieldClampTest, PlanetsKeepTheirReachOffTheDepthWalls) {
  struct Case {
    float z, reach, bound, expected;
  };
  // The limit is bound less reach, 240 - 100 = 140 on either side, and values within it stay
  // unchanged. With a reach of 300 the limit turns negative, and the result is reach less bound,
  // 60, whichever side the planet started on.
  const Case cases[] = {
      {150, 100, 240, 140},   {-150, 100, 240, -140}, {0, 100, 240, 0},
      {140, 100, 240, 140},   // touching the wall counts as at it
      {0, 300, 240, 60},      {-200, 300, 240, 60},   // wider than the corridor: F - T
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlanetField::ClampZ(c.z, c.reach, c.bound), c.expected) << c.z << " " << c.reach;
}

TEST(MeshWidthTest, FirstMeshOnTheObjectOrItsSubtreeWithoutScale) {
  sl::Scene scene("widths");
  sl::GameObject& root = scene.CreateObject("root");
  // The scale of 5 is there to be ignored: the width found below must be 3, not 15.
  root.transform().localScale = sl::Vector3(5.0f);
  EXPECT_EQ(MeshWidth::Of(root), 0.0f);
  sl::GameObject& child = root.CreateChild("child");
  child.CreateChild("grandchild").AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(3.0f);
  root.CreateChild("second").AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(9.0f);
  // The search goes down through the first child before it looks at the second, so the deeper mesh
  // of width 3 wins over the nearer one of width 9.
  EXPECT_EQ(MeshWidth::Of(root), 3.0f) << "hierarchy order, scale not applied";
  root.AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(2.0f);
  EXPECT_EQ(MeshWidth::Of(root), 2.0f) << "the object's own mesh comes first";
}

}  // namespace
}  // namespace starlift::test
