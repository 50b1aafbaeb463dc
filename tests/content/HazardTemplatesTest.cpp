// The hazard templates as the game builds them: a black hole's pull is strong enough that a
// captured rocket is dragged into the core and falling asteroids are swallowed; flying into
// a nebula brakes the rocket.
#include <algorithm>

#include "content/HazardTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "rocket/CameraMoving.h"
#include "support/GameSceneFixture.h"
#include "world/BlackHole.h"

namespace starlift::test {
namespace {

class HazardTemplatesTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    HazardTemplates::Register();
  }
  static sl::GameObject& Place(const char* path, sl::Vector3 at) {
    return sl::Instantiate(*sl::Resources::Load(path), at, sl::kIdentity);
  }
};

TEST_F(HazardTemplatesTest, CapturedRocketIsDraggedIntoTheCoreWithinSeconds) {
  RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
  sl::GameObject& camera = scene().CreateObject("Camera");
  camera.tag = "MainCamera";
  auto& follower = camera.AddComponent<CameraMoving>();
  // Beside the rocket's line, so it only grazes the capture zone on its way up.
  Place(HazardTemplates::kBlackHolePath, {40.0f, 80.0f, 0.0f});
  while (!follower.isBlackHoleAttraction && sl::Time::time < 5.0) Steps(1);
  ASSERT_TRUE(follower.isBlackHoleAttraction) << "captured on the way up";
  const double captured = sl::Time::time;
  while (!rocket.isGameOver && sl::Time::time < captured + 6.0) Steps(1);
  EXPECT_TRUE(rocket.isGameOver) << "pulled into the core";
  EXPECT_LT(sl::Time::time - captured, 3.0);
}

TEST_F(HazardTemplatesTest, AsteroidFallingThroughTheZoneIsSwallowed) {
  Place(HazardTemplates::kBlackHolePath, {0.0f, 0.0f, 0.0f});
  sl::GameObject& rock = scene().CreateObject("asteroid");
  rock.transform().SetPosition({30.0f, 60.0f, 0.0f});
  auto& body = rock.AddComponent<sl::Rigidbody>();
  body.mass = 1200.0f;
  body.SetVelocity({0.0f, -25.0f, 0.0f});  // the slowest fall of a wave
  rock.AddComponent<sl::SphereCollider>().radius = 2.0f;
  sl::Ref<sl::GameObject> asteroid = &rock;
  while (asteroid && sl::Time::time < 6.0) Steps(1);
  EXPECT_FALSE(asteroid);
}

TEST_F(HazardTemplatesTest, FlyingIntoANebulaBrakesTheRocketBeforeTheCloudGoes) {
  RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
  sl::Ref<sl::GameObject> nebula =
      &sl::Instantiate(*sl::Resources::Load(HazardTemplates::kNebulaPath), {0.0f, 80.0f, 0.0f},
                       sl::Euler(-90.0f, 0.0f, 0.0f));
  float slowest = rocket.speed;
  while (nebula && sl::Time::time < 5.0) {
    Steps(1);
    slowest = std::min(slowest, rocket.speed);
  }
  EXPECT_FALSE(nebula) << "gone once the rocket is near its middle";
  EXPECT_LT(rocket.transform().position().y, 80.0f);
  EXPECT_FLOAT_EQ(slowest, 1.0f) << "braked to half speed inside the cloud";
  EXPECT_EQ(rocket.score, 2);
}

}  // namespace
}  // namespace starlift::test
