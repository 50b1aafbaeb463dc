// Asteroids are balls that the game turns on every step. A ball's orientation plays no part
// in the simulation while it does not spin, so the world keeps those turns from Bullet; the
// ball must still fly exactly as one that is never turned, keep the game's rotation to the
// bit, and take on Bullet's spin, from where the game left it, once a hit sets it spinning.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace sl::test {
namespace {

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
}

// Two balls on parallel lanes 40 apart, each flying at a wall it glances off (friction sets
// them spinning); the tests turn the first, "turned", and leave the second, "still", alone.
class GlancingBalls : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    for (int lane = 0; lane < 2; ++lane) {
      const float z = 40.0f * static_cast<float>(lane);
      Box(Spawn(lane == 0 ? "wall0" : "wall1", Vector3(4.0f, 0.0f, z)), Vector3(1.0f, 40.0f, 10.0f));
      balls[lane] = &Spawn(lane == 0 ? "turned" : "still", Vector3(0.0f, 0.0f, z));
      Sphere(*balls[lane], 0.5f);
      bodies[lane] = &Body(*balls[lane], false);
      bodies[lane]->SetVelocity(Vector3(6.0f, 4.0f, 0.0f));
    }
  }

  GameObject* balls[2] = {};
  Rigidbody* bodies[2] = {};
};

// The game turns the first ball on every step, as an asteroid turns itself.
TEST_F(GlancingBalls, ABallTurnedByTheGameFliesAsAnUnturnedOneAndKeepsItsTurn) {
  const Quaternion turn = glm::angleAxis(glm::radians(7.0f), glm::normalize(Vector3(1, 2, 3)));
  GameObject& turned = *balls[0];
  const GameObject& still = *balls[1];
  Step();  // both in the world and settled, still unturned

  Quaternion gameOnly = kIdentity;  // what the game's turns alone make of the rotation
  Quaternion before = turned.transform().localRotation;
  bool spun = false;
  for (int step = 0; step < 60; ++step) {
    turned.transform().Rotate(turn);
    gameOnly = glm::normalize(gameOnly * turn);
    const Quaternion turnedTo = turned.transform().localRotation;
    Step();
    const Vector3 offset = turned.transform().localPosition - still.transform().localPosition;
    const bool spinning = glm::length(bodies[1]->angularVelocity()) > 0.0f;
    if (!spun) {
      // The same flight to the bit, up to the step the wall sets them spinning...
      ASSERT_EQ(offset, Vector3(0.0f, 0.0f, -40.0f)) << "step " << step;
      // ...and until then the rotation is the game's alone.
      if (!spinning) {
        ASSERT_EQ(turned.transform().localRotation, turnedTo) << "step " << step;
        ASSERT_EQ(turned.transform().localRotation, gameOnly) << "step " << step;
      }
    } else {
      EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
      EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
    }
    // Never a jump: at most the game's turn and a step of spin.
    const float spin = glm::length(bodies[0]->angularVelocity()) * 0.02f;
    EXPECT_LE(AngleBetween(before, turned.transform().localRotation),
              glm::radians(7.0f) + spin + 1e-3f)
        << "step " << step;
    before = turned.transform().localRotation;
    spun = spun || spinning;
  }
  ASSERT_TRUE(spun) << "the wall set neither ball spinning";
  // Spinning, the turned ball's rotation carries Bullet's turns on top of the game's.
  EXPECT_GT(AngleBetween(turned.transform().localRotation, gameOnly), glm::radians(1.0f));
  EXPECT_LT(turned.transform().localPosition.x, 3.5f);  // it bounced off, as the other did
}

// A ball whose turn is kept from Bullet stops being such a ball: Bullet gets the game's
// rotation before anything reads it back, so the transform keeps what the game set and an
// off-centre ball touches where the game has turned it.
TEST_F(PhysicsFixture, ABallThatStopsKeepingItsTurnKeepsTheGamesRotation) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Rigidbody&, SphereCollider&)> make;
    bool touchesTheWall;
  };
  const Case cases[] = {
      {"a trigger joins it", [](GameObject& ball, auto&, auto&) {
         auto& trigger = ball.AddComponent<SphereCollider>();
         trigger.radius = 0.2f;
         trigger.isTrigger = true;
       }, false},
      {"a second ball joins it", [](GameObject& ball, auto&, auto&) {
         ball.AddComponent<SphereCollider>().radius = 0.2f;
       }, false},
      {"made kinematic", [](auto&, Rigidbody& body, auto&) { body.isKinematic = true; }, false},
      // Turned a quarter about Y, a centre 1 along Z sits 1 along X, against the wall.
      {"moved off its centre", [](auto&, auto&, SphereCollider& c) { c.center = Vector3(0.0f, 0.0f, 1.0f); },
       true},
  };
  const Quaternion quarter = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
  std::vector<GameObject*> balls;
  std::vector<Rigidbody*> bodies;
  std::vector<SphereCollider*> colliders;
  for (size_t lane = 0; lane < std::size(cases); ++lane) {
    const float z = 40.0f * static_cast<float>(lane);
    const std::string n = std::to_string(lane);
    Box(Spawn("wall" + n, Vector3(1.8f, 0.0f, z)), Vector3(1.0f, 10.0f, 10.0f));  // face at x = 1.3
    balls.push_back(&Spawn("ball" + n, Vector3(0.0f, 0.0f, z)));
    colliders.push_back(&Sphere(*balls.back(), 0.5f));
    bodies.push_back(&Body(*balls.back(), false));
  }
  Step(3);
  for (GameObject* ball : balls) ball->transform().localRotation = quarter;
  Step(2);  // the turns are kept from Bullet
  for (size_t lane = 0; lane < std::size(cases); ++lane) cases[lane].make(*balls[lane], *bodies[lane], *colliders[lane]);
  Step(2);
  for (size_t lane = 0; lane < std::size(cases); ++lane) {
    SCOPED_TRACE(cases[lane].name);
    const std::string n = std::to_string(lane);
    EXPECT_LT(AngleBetween(balls[lane]->transform().localRotation, quarter), 2e-3f);  // an ulp or two
    EXPECT_EQ(Count("ball" + n + "<wall" + n + ":collision") > 0, cases[lane].touchesTheWall);
  }
}

// On the step a hit first sets a kept-turn ball spinning, the game's rotation takes that
// step's spin at once, as the ball that was never turned does.
TEST_F(GlancingBalls, AKeptTurnTakesTheSpinOfTheStepItStartsSpinning) {
  const Quaternion turn = glm::angleAxis(glm::radians(7.0f), glm::normalize(Vector3(1, 2, 3)));
  Step();
  for (int step = 0; step < 60; ++step) {
    balls[0]->transform().Rotate(turn);
    const Quaternion turnedTo = balls[0]->transform().localRotation;
    Step();
    if (glm::length(bodies[1]->angularVelocity()) == 0.0f) continue;
    // The still ball's rotation is that step's spin alone.
    const Quaternion expected = glm::normalize(balls[1]->transform().localRotation * turnedTo);
    EXPECT_LT(AngleBetween(balls[0]->transform().localRotation, expected), 1e-5f) << "step " << step;
    EXPECT_GT(AngleBetween(balls[0]->transform().localRotation, turnedTo), 1e-4f) << "no spin taken";
    return;
  }
  FAIL() << "the wall set neither ball spinning";
}

}  // namespace
}  // namespace sl::test
