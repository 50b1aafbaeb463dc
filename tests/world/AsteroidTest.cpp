// Asteroids: their launch down the tunnel, the crash, the shield's pass-through, removal.
#include <set>

#include "platform/automation/FieldReader.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "support/GameSceneFixture.h"
#include "world/WorldTemplates.h"

namespace starlift::test {
namespace {

using sl::FieldReader;

// Puts asteroids through launch, contact with the rocket and removal, then checks the state they
// leave. The tests place copies of a template, advance the scene by frames or fixed steps, and
// read fields by name, velocities and the rocket's flags. Seeding the random source makes the
// picked scales, spins and launches repeat from run to run. An asteroid launches itself in its
// first frame, so tests that need one at a known place use PlaceHeld.
class AsteroidTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    sl::Random::Seed(11);
  }
  sl::GameObject& Place(sl::Vector3 at, float mass = 1000.0f) {
    return sl::Instantiate(AsteroidTemplate(mass), at, sl::kIdentity);
  }
  /// An asteroid that has been launched and then stopped, so it stays where it was put.
  sl::GameObject& PlaceHeld(sl::Vector3 at) {
    sl::GameObject& asteroid = Place(at);
    // The launch comes in this frame, so the velocity can only be cleared after it; cleared
    // earlier, it would be set again.
    Frames(1, 0.001);
    asteroid.GetComponent<sl::Rigidbody>()->SetVelocity(sl::Vector3(0.0f));
    return asteroid;
  }
};

TEST_F(AsteroidTest, SetUpPicksScaleSpinAndThrowsItDown) {
  const float mass = 1000.0f;
  std::set<int> scales;
  std::vector<sl::GameObject*> asteroids;
  for (int i = 0; i < 300; ++i) asteroids.push_back(&Place({i * 20.0f, 0, 0}, mass));
  Frames(1, 0.001);  // set-up only
  for (sl::GameObject* go : asteroids) {
    auto f = FieldReader::Read(*go->GetComponent<Asteroid>());
    const float scale = f["scale"].get<float>();
    EXPECT_EQ(go->transform().localScale, sl::Vector3(scale));
    scales.insert(static_cast<int>(scale));
    const float spin = f["speedRotate"].get<float>();
    EXPECT_EQ(spin, std::floor(spin));
    EXPECT_GE(spin, 80.0f);
    EXPECT_LE(spin, 499.0f);
    for (float axis : f["rotation"].get<std::vector<float>>())
      EXPECT_TRUE(axis >= 0 && axis <= 4 && axis == std::floor(axis));

    // The launch number times globalGravity, as one impulse straight down.
    const sl::Vector3 v = go->GetComponent<sl::Rigidbody>()->velocity();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    // Undoes the impulse: velocity is launch * 98.1 / mass, so at mass 1000 a launch of -500 gives
    // -49.05, which turns back into -500.
    const float launch = v.y * mass / 98.1f;
    EXPECT_NEAR(launch, std::round(launch), 1e-2f);
    EXPECT_GE(std::round(launch), -1000.0f);
    EXPECT_LE(std::round(launch), -301.0f);
  }
  EXPECT_EQ(scales, (std::set<int>{3, 4, 5}));
}

TEST_F(AsteroidTest, RemovedOnceItsOriginIsBelowTheRocket) {
  sl::GameObject& rocket = scene().CreateObject("Rocket");
  rocket.tag = "Rocket";
  sl::Ref<sl::GameObject> asteroid = &PlaceHeld({0, 50, 0});
  // Takes the height from the asteroid itself, since its first frame may have moved it slightly
  // off 50.
  rocket.transform().SetPosition({0, asteroid->transform().position().y, 0});
  Steps(2);
  ASSERT_TRUE(asteroid) << "level with the rocket it stays";
  rocket.transform().SetPosition({0, asteroid->transform().position().y + 0.001f, 0});
  Steps(1);
  EXPECT_FALSE(asteroid);
}

struct HitCase {
  const char* what;
  bool shield;
  bool gameOver;
};

TEST_F(AsteroidTest, ShieldLetsTheRocketFlyThroughOtherwiseTheRunEnds) {
  const HitCase cases[] = {{"shield up", true, false}, {"no shield", false, true}};
  for (const HitCase& c : cases) {
    Restart();
    RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
    rocket.isShieldActive = c.shield;
    // Starting above zero lets a lost point show, even if the score cannot go below zero.
    rocket.score = 3;
    sl::Ref<sl::GameObject> asteroid = &PlaceHeld({0, 30, 0});
    Steps(40);  // y 80: well past it
    EXPECT_EQ(rocket.isGameOver, c.gameOver) << c.what;
    EXPECT_EQ(rocket.score, 3) << c.what << ": an asteroid takes no point";
    if (c.shield) {
      EXPECT_FALSE(asteroid) << "flown through and left behind";
    }
  }
}

// With speed 0 the rocket stays overlapped with the asteroid, so no new entry can end the run. The
// collider has to turn from trigger back to solid once the shield drops, and the overlap that
// already exists then counts as a crash.
TEST_F(AsteroidTest, ShieldEndingInsideAnAsteroidEndsTheRunAtTheNextStep) {
  RocketFly& rocket = BuildRocket(scene(), {.speed = 0.0f, .withBody = true});
  rocket.isShieldActive = true;
  sl::GameObject& asteroid = PlaceHeld({0, 1.5f, 0});
  Steps(5);
  EXPECT_TRUE(asteroid.GetComponent<sl::Collider>()->isTrigger);
  EXPECT_FALSE(rocket.isGameOver);
  rocket.isShieldActive = false;
  Steps(2);
  EXPECT_FALSE(asteroid.GetComponent<sl::Collider>()->isTrigger);
  EXPECT_TRUE(rocket.isGameOver);
}

}  // namespace
}  // namespace starlift::test
