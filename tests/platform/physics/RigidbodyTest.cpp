// Forces, gravity and drag give the expected velocities, the simulation is written back into
// the transform, and the same inputs give the same positions.
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "PhysicsFixture.h"

namespace sl::test {
namespace {

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vector3 force;
  float mass;
  int steps;  // the force is added before each of these steps
  bool gravity;
  float drag;
  Vector3 velocity;  // after the steps
};

class RigidbodyTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(RigidbodyTest, ForceModesGravityAndDragGiveTheExpectedVelocity) {
  const ForceCase& c = GetParam();
  GameObject& go = Spawn("body", Vector3(0.0f));
  Sphere(go, 0.5f);
  Rigidbody& rb = Body(go, false, c.mass);
  rb.useGravity = c.gravity;
  rb.drag = c.drag;

  Vector3 expectedPosition(0.0f);
  for (int i = 0; i < c.steps; ++i) {
    rb.AddForce(c.force, c.mode);
    Step();
    expectedPosition += rb.velocity() * 0.02f;  // the step moves by its end velocity
  }

  // The velocity is what the force law gives, and the transform shows where it went.
  Vector3 v = rb.velocity();
  EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
  EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
  Vector3 p = go.transform().position();
  EXPECT_NEAR(p.x, expectedPosition.x, 1e-3f);
  EXPECT_NEAR(p.y, expectedPosition.y, 1e-3f);
  EXPECT_NEAR(p.z, expectedPosition.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RigidbodyTest,
    ::testing::Values(
        // An asteroid's launch: impulse / mass at once, whatever the step length.
        ForceCase{"ImpulseDividedByMass", ForceMode::Impulse, {0.0f, -301.0f * 98.1f, 0.0f},
                  100.0f, 1, false, 0.0f, {0.0f, -295.281f, 0.0f}},
        // A black hole's pull: F / m * dt per step, and it has to be added every step.
        ForceCase{"ForceOverOneStep", ForceMode::Force, {10.0f, 0.0f, 0.0f}, 2.0f, 1, false,
                  0.0f, {0.1f, 0.0f, 0.0f}},
        ForceCase{"ForceAddsUpOverSteps", ForceMode::Force, {0.0f, 0.0f, 4.0f}, 1.0f, 5, false,
                  0.0f, {0.0f, 0.0f, 0.4f}},
        ForceCase{"GravityOnlyWhenAsked", ForceMode::Force, {0.0f, 0.0f, 0.0f}, 3.0f, 2, true,
                  0.0f, {0.0f, -0.3924f, 0.0f}},
        ForceCase{"NoGravityByDefault", ForceMode::Force, {0.0f, 0.0f, 0.0f}, 3.0f, 2, false,
                  0.0f, {0.0f, 0.0f, 0.0f}},
        // Drag 1 divides the velocity by 1.02 per step.
        ForceCase{"DragSlowsPerStep", ForceMode::Impulse, {10.0f, 0.0f, 0.0f}, 1.0f, 1, false,
                  1.0f, {10.0f / 1.02f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  GameObject& go = Spawn("rocket", Vector3(0.0f));
  Sphere(go, 0.5f);
  Rigidbody& rb = Body(go, true);
  rb.AddForce(Vector3(100.0f, 0.0f, 0.0f), ForceMode::Impulse);
  Step();
  EXPECT_EQ(go.transform().position(), Vector3(0.0f));  // forces do not move it

  go.transform().localPosition = Vector3(0.0f, 2.0f, 0.0f);
  Step();
  // Bullet sees it move: 2 units in a 0.02 s step.
  EXPECT_EQ(go.transform().position(), Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_NEAR(rb.velocity().y, 100.0f, 1e-2f);
}

// Bodies bumping into each other and a wall: a scene built twice runs the same way.
TEST_F(PhysicsFixture, SameInputsGiveTheSamePositions) {
  auto run = [this]() {
    SceneManager::LoadSceneNow(0);
    Box(Spawn("wall", Vector3(6.0f, 0.0f, 0.0f)), Vector3(1.0f, 20.0f, 20.0f));
    std::vector<GameObject*> balls;
    for (int i = 0; i < 12; ++i) {
      GameObject& go = Spawn("ball", Vector3(float(i % 4), float(i / 4) * 0.9f, 0.0f));
      Sphere(go, 0.5f);
      Body(go, false).SetVelocity(Vector3(3.0f + float(i % 3), float(i % 2), 0.5f));
      balls.push_back(&go);
    }
    Step(60);
    std::vector<Vector3> positions;
    for (GameObject* go : balls) positions.push_back(go->transform().position());
    return positions;
  };
  std::vector<Vector3> first = run();
  std::vector<Vector3> second = run();
  EXPECT_EQ(first, second);
  EXPECT_LT(first[0].x, 5.5f);  // they really hit the wall
}

}  // namespace
}  // namespace sl::test
