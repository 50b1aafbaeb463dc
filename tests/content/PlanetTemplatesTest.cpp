// The planet pool's templates: one unit across, the solid ball first, a passing zone that
// scores every planet once wherever the rocket flies past, entered before any crash.
#include <set>
#include <tuple>

#include "content/GameHud.h"
#include "content/PlanetTemplates.h"
#include "content/RocketTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Joystick.h"
#include "rocket/RocketFly.h"
#include "support/ContentFixture.h"
#include "world/PassingZone.h"
#include "world/Planet.h"

namespace starlift::test {
namespace {

using PlanetTemplatesTest = ContentFixture;

TEST_F(PlanetTemplatesTest, EveryPoolPlanetIsAUnitBallWithItsSolidColliderFirstAndAZone) {
  EXPECT_EQ(sl::Resources::Load(PlanetTemplates::Path(PlanetTemplates::kSkipped)), nullptr);
  std::set<std::tuple<int, int, int, int>> looks;
  for (int k = 1; k <= PlanetTemplates::kCount; ++k) {
    if (k == PlanetTemplates::kSkipped) continue;
    SCOPED_TRACE(k);
    sl::GameObject* root = sl::Resources::Load(PlanetTemplates::Path(k));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<Planet>(), nullptr);
    auto* renderer = root->GetComponent<sl::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);  // on the root: the placement measures this mesh
    EXPECT_NEAR(renderer->mesh->bounds().size.x, 1.0f, 1e-3f);

    auto* first = dynamic_cast<sl::SphereCollider*>(root->GetComponent<sl::Collider>());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isTrigger);
    EXPECT_FLOAT_EQ(first->radius, 0.5f);

    auto zones = root->GetComponentsInChildren<PassingZone>();
    ASSERT_EQ(zones.size(), 1u);
    auto* slab = zones[0]->GetComponent<sl::BoxCollider>();
    ASSERT_NE(slab, nullptr);
    EXPECT_TRUE(slab->isTrigger);

    // A glowing air goes dark at night with the planet under it.
    for (sl::MeshRenderer* part : root->GetComponentsInChildren<sl::MeshRenderer>(true)) {
      if (part->material->kind != sl::MaterialKind::Additive) continue;
      EXPECT_EQ(part->material->GetFloat("_DimWithLight"), 1.0f) << part->gameObject().name;
    }

    // Told apart by pattern and colour.
    const PlanetTemplates::Look look = PlanetTemplates::LookOf(k);
    looks.insert({static_cast<int>(look.paint.pattern), look.paint.primary.r / 24, look.paint.primary.g / 24,
                  look.paint.primary.b / 24});
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(PlanetTemplates::kCount - 1));
}

struct Pass {
  const char* name;
  float rocketX;
  float planetX;
  int score;
  bool crashed;
};

class PlanetPassTest : public ContentFixture, public ::testing::WithParamInterface<Pass> {};

// A rocket climbing at its usual speed past one planet, from anywhere in the tunnel.
TEST_P(PlanetPassTest, ScoresOnceAndACrashGivesItsPointBack) {
  const Pass& c = GetParam();
  sl::SceneManager::Register(7, "pass", [](sl::Scene& s) { GameHud::Build(s); });
  sl::SceneManager::LoadSceneNow(7);
  sl::Joystick::SetAxesOverride(0.0f, 0.0f);
  sl::GameObject& rocket = sl::Instantiate(*sl::Resources::Load(RocketTemplates::Path("Base")),
                                           sl::Vector3(c.rocketX, 200.0f, 0.0f), sl::kIdentity);
  auto* fly = rocket.GetComponent<RocketFly>();
  fly->speed = 2.0f;
  fly->control = 1.0f;
  fly->fuelConsumptionSpeed = 1.0f;
  fly->resourceTime = 1.0f;
  sl::Instantiate(*sl::Resources::Load(PlanetTemplates::Path(5)), sl::Vector3(c.planetX, 300.0f, 0.0f),
                  sl::kIdentity);

  Steps(90);  // 180 units: well past the planet's top
  EXPECT_EQ(fly->score, c.score);
  EXPECT_EQ(fly->isGameOver, c.crashed);
  sl::Joystick::ClearAxesOverride();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanetPassTest,
                         ::testing::Values(Pass{"AtTheFarWall", -300.0f, 198.0f, 1, false},
                                           Pass{"AtTheOtherWall", 300.0f, -198.0f, 1, false},
                                           Pass{"CloseBeside", 28.0f, 0.0f, 1, false},
                                           // The zone's point comes before the crash takes it back: net 0.
                                           Pass{"IntoIt", 0.0f, 0.0f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace starlift::test
