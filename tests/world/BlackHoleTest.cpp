// Black holes: the pull and its rocket factor, capture, swallowing, removal, dead entries.
#include <cmath>
#include <string>

#include "platform/automation/FieldReader.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "rocket/CameraMoving.h"
#include "support/GameSceneFixture.h"
#include "world/BlackHole.h"

namespace starlift::test {
namespace {

using sl::FieldReader;

// Measures what a black hole does to nearby bodies and checks it against the force formula worked
// out by hand. A hole's outer trigger sphere adds bodies to its attracted set, later steps pull
// the members, and its solid core swallows them or ends the run. Entering and pulling fall in
// different steps, so the tests advance at least two before they expect any velocity. The rocket
// differs from other bodies: its pull is scaled by its speed, and its capture runs at the end of
// the frame.
constexpr float kG = 67.4f;
// Seconds per fixed step; a force on a body of mass 1 adds force * kStep to its velocity in each
// step.
constexpr float kStep = 0.02f;

class BlackHoleTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
  }

  /// A black hole as the game's is made: kinematic body, solid core first, capture zone.
  sl::GameObject& PlaceBlackHole(sl::Vector3 at, float mass = 1.0f, float core = 1.0f,
                                 float zone = 20.0f) {
    // The template is made again on every call because mass, core and zone differ between tests.
    sl::GameObject& root = sl::Resources::CreateTemplate("Test/blackHole", "blackHole");
    root.tag = "BlackHole";
    auto& body = root.AddComponent<sl::Rigidbody>();
    body.mass = mass;
    // Kinematic, so neither pulls nor contacts move the hole and distances stay as placed.
    body.isKinematic = true;
    root.AddComponent<sl::SphereCollider>().radius = core;
    auto& capture = root.AddComponent<sl::SphereCollider>();
    capture.radius = zone;
    capture.isTrigger = true;
    root.AddComponent<BlackHole>();
    return sl::Instantiate(root, at, sl::kIdentity);
  }
  /// A free body of mass 1 (a ball of radius 0.5, or a trigger ball).
  sl::GameObject& PlaceBody(sl::Vector3 at, const std::string& tag = "", bool trigger = false) {
    sl::GameObject& go = scene().CreateObject("body");
    go.tag = tag;
    go.transform().SetPosition(at);
    go.AddComponent<sl::Rigidbody>().mass = 1.0f;
    go.AddComponent<sl::SphereCollider>().isTrigger = trigger;
    return go;
  }
  CameraMoving& PlaceCamera() {
    sl::GameObject& go = scene().CreateObject("Camera");
    go.tag = "MainCamera";
    return go.AddComponent<CameraMoving>();
  }
  static sl::Vector3 Velocity(const sl::GameObject& go) {
    return go.GetComponent<sl::Rigidbody>()->velocity();
  }
  // Counts entries, not live bodies: one destroyed from outside is still included.
  static size_t Attracted(const sl::GameObject& blackHole) {
    return blackHole.GetComponent<BlackHole>()->attracted()->size();
  }
};

TEST_F(BlackHoleTest, PullsByMassOverSquaredDistanceAndTheRocketBySpeed) {
  // A stand-in rocket: its flight model only supplies the speed factor.
  sl::GameObject& rocket = PlaceBody({0, 0, -10}, "Rocket");
  auto& fly = rocket.AddComponent<RocketFly>();
  // Switched off so that the rocket does not climb; the pull can still read its speed.
  fly.SetEnabled(false);
  fly.speed = 0.1f;
  PlaceBlackHole({0, 0, 0});
  sl::GameObject& a = PlaceBody({10, 0, 0});
  sl::GameObject& b = PlaceBody({0, 0, 10});
  // At distance zero there is no direction to normalise, and dividing by the squared distance
  // would give no usable number, so this body must be left out of the pull.
  sl::GameObject& centre = PlaceBody({0, 0, 0}, "", true);  // a trigger: the core lets it be

  Steps(1);  // they enter the zone
  Steps(1);  // the first pull
  // Every body sits 10 away, so the squared distance is 100. One step of 0.02 s then gives 0.674 *
  // 0.02 = 0.01348, and the rocket, at factor 0.1, gets a tenth of that.
  const float pull = 1.0f * 1.0f * kG / 100.0f;  // 0.674
  EXPECT_NEAR(Velocity(a).x, -pull * kStep, 1e-6f);
  EXPECT_NEAR(Velocity(b).z, -pull * kStep, 1e-6f);
  EXPECT_NEAR(Velocity(rocket).z, pull * 0.1f * kStep, 1e-7f);  // 0.0674
  EXPECT_EQ(Velocity(centre), sl::Vector3(0.0f)) << "no direction, no force";
}

TEST_F(BlackHoleTest, BodyInTwoZonesIsPulledByBothAndBlackHolesIgnoreEachOther) {
  sl::GameObject& left = PlaceBlackHole({-15, 0, 0});
  sl::GameObject& right = PlaceBlackHole({15, 0, 0});
  sl::GameObject& body = PlaceBody({0, 5, 0});
  Steps(2);
  const float r = std::sqrt(15.0f * 15.0f + 5.0f * 5.0f);
  // The squared distance is 250, so each hole pulls with 67.4 / 250 = 0.2696, of which 5 / 15.81
  // points down: about 0.0853. The sideways parts are equal and opposite and cancel.
  const float eachDown = kG / (r * r) * (5.0f / r);
  EXPECT_NEAR(Velocity(body).y, -2.0f * eachDown * kStep, 1e-6f);
  EXPECT_NEAR(Velocity(body).x, 0.0f, 1e-6f);
  EXPECT_EQ(Attracted(left), 1u) << "only the body, not the other black hole";
  EXPECT_EQ(Attracted(right), 1u);
}

// A body destroyed by something other than the core leaves a dead entry behind. The pull has to
// test every entry before using it, and must go on to the live ones after a dead one.
TEST_F(BlackHoleTest, DeadEntriesAreSkippedAndStayInTheSet) {
  sl::GameObject& hole = PlaceBlackHole({0, 0, 0});
  sl::Ref<sl::GameObject> doomed = &PlaceBody({10, 0, 0});
  sl::GameObject& kept = PlaceBody({-10, 0, 0});
  Steps(2);
  sl::Destroy(doomed.Get());
  const float before = Velocity(kept).x;
  Steps(3);
  ASSERT_FALSE(doomed);
  EXPECT_GT(Velocity(kept).x, before) << "the live body is still pulled";
  EXPECT_EQ(Attracted(hole), 2u);
}

// The pull does not depend on the camera, but the capture does. With a camera the rocket is locked
// and slowed to 0.1; without one it keeps its speed of 2 and its controls, yet is still handed to
// the physics and drawn in.
TEST_F(BlackHoleTest, RocketEnteringIsCapturedOnlyWithACamera) {
  for (bool withCamera : {true, false}) {
    Restart();
    RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
    CameraMoving* camera = withCamera ? &PlaceCamera() : nullptr;
    sl::GameObject& hole = PlaceBlackHole({10, 0, 0}, 1000.0f);
    Steps(1);
    const auto fields = FieldReader::Read(rocket);
    EXPECT_EQ(Attracted(hole), 1u) << "pulled either way";
    EXPECT_FALSE(rocket.GetComponent<sl::Rigidbody>()->isKinematic)
        << "handed to the physics, so the pull moves it";
    EXPECT_EQ(fields["lockRocket"].get<bool>(), withCamera);
    EXPECT_FLOAT_EQ(rocket.speed, withCamera ? 0.1f : 2.0f);
    if (camera) {
      EXPECT_TRUE(camera->isBlackHoleAttraction);
    }
    Steps(2);
    EXPECT_GT(Velocity(rocket.gameObject()).x, 0.0f) << "toward the black hole";
  }
}

TEST_F(BlackHoleTest, RocketIsPulledAtFullSpeedFactorUntilTheCaptureCallRuns) {
  RocketFly& rocket = BuildRocket(scene(), {.speed = 2.0f, .withBody = true});
  PlaceCamera();
  PlaceBlackHole({30, 10, 0}, 1000.0f, 1.0f, 40.0f);  // above the climb
  // One frame of three steps: the rocket enters on the first, the capture call waits for
  // the end of the frame, so the next two steps pull with the factor 2.
  Frames(1, 3 * kStep);
  // Only two of the three steps pulled, as the first was spent entering the zone, so half the
  // velocity is the gain of one step.
  const float fullFactorGain = Velocity(rocket.gameObject()).x / 2.0f;
  ASSERT_FLOAT_EQ(rocket.speed, 0.1f);
  Frames(1, 3 * kStep);
  // All three steps of the second frame pull at factor 0.1. Taking off the first frame's two gains
  // and dividing by three leaves one slow step, to be compared with a fast one.
  const float crawlGain = (Velocity(rocket.gameObject()).x - 2.0f * fullFactorGain) / 3.0f;
  // The expected ratio is 20; the margin of 2 allows for the rocket moving between steps, which
  // changes its distance and direction.
  EXPECT_NEAR(fullFactorGain / crawlGain, 2.0f / 0.1f, 2.0f);
}

struct CoreCase {
  const char* what;
  const char* tag;
  bool isStatic;  // a collider without a body
  bool swallowed;
};

TEST_F(BlackHoleTest, CoreSwallowsBodiesEndsTheRunOnTheRocketIgnoresBlackHoles) {
  const CoreCase cases[] = {
      {"asteroid", "", false, true},
      {"black hole", "BlackHole", false, false},
      {"planet", "", true, false},
  };
  for (const CoreCase& c : cases) {
    Restart();
    sl::GameObject& hole = PlaceBlackHole({0, 0, 0});
    sl::GameObject* other = nullptr;
    if (c.isStatic) {
      other = &scene().CreateObject("planet");
      other->AddComponent<sl::SphereCollider>();
    } else {
      // The core's radius of 1 and the ball's 0.5 add up to 1.5, so at 1.2 they already touch.
      other = &PlaceBody({0, 1.2f, 0}, c.tag);
    }
    sl::Ref<sl::GameObject> ref = other;
    Steps(1);
    EXPECT_EQ(!ref, c.swallowed) << c.what;
    if (c.swallowed) {
      // Unlike a body destroyed elsewhere, a swallowed one is taken out of the set.
      EXPECT_EQ(Attracted(hole), 0u) << c.what << " leaves the set";
    }
  }

  Restart();
  RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
  PlaceCamera();
  // The core spans y 1.5 to 3.5, and a rocket climbing 2 a step is inside it after the first.
  sl::GameObject& hole = PlaceBlackHole({0, 2.5f, 0});
  Steps(1);
  EXPECT_TRUE(rocket.isGameOver);
  EXPECT_FALSE(rocket.gameObject().destroyed()) << "the rocket is not swallowed";
  EXPECT_EQ(Attracted(hole), 1u) << "and stays in the pull";
}

TEST_F(BlackHoleTest, RemovedOnceTheRocketIsAboveItByItsCoreHeightReleasingItsBodies) {
  sl::GameObject& rocket = scene().CreateObject("Rocket");
  rocket.tag = "Rocket";
  // A core of radius 2 is 4 high, so the limit is 100 + 4 = 104. The capture zone of radius 20
  // plays no part in it, and exactly 104 is not yet above.
  sl::Ref<sl::GameObject> hole = &PlaceBlackHole({0, 100, 0}, 1.0f, 2.0f);  // height 4
  sl::GameObject& body = PlaceBody({10, 100, 0});
  rocket.transform().SetPosition({0, 104, 0});
  Steps(2);
  ASSERT_TRUE(hole) << "level with the top of its core it stays";
  rocket.transform().SetPosition({0, 104.01f, 0});
  Steps(1);
  EXPECT_FALSE(hole);
  // Taken after the hole has gone, so any later change would mean that something still pulls the
  // body.
  const sl::Vector3 released = Velocity(body);
  Steps(2);
  EXPECT_EQ(Velocity(body), released) << "nothing pulls it any more";
}

}  // namespace
}  // namespace starlift::test
