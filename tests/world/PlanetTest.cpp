// Planets: their own size and spin, one point per planet passed, the crash, the removal.
#include <set>

#include "platform/automation/FieldReader.h"
#include "platform/automation/FieldWriter.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collision.h"
#include "support/GameSceneFixture.h"
#include "world/WorldTemplates.h"

namespace starlift::test {
namespace {

using sl::FieldReader;
using sl::FieldWriter;

// Checks how planets set themselves up, give a point to a passing rocket, end the run on a crash
// and remove themselves. A planet carries a passing zone as a child, and entering that zone earns
// the point while hitting the planet takes one back. Points from the zone and the end of the run
// are deferred calls, so tests that call the handlers directly run a frame before reading the
// result. Flight tests use a real rocket, and the removal test moves a bare tagged object.
bool SameRotation(const sl::Quaternion& a, const sl::Quaternion& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
  // lets through a difference of about half a degree.
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class PlanetTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    sl::Random::Seed(7);
  }
  Planet& Place(sl::Vector3 at) {
    return *sl::Instantiate(PlanetTemplate(), at, sl::kIdentity).GetComponent<Planet>();
  }
  /// A tagged stand-in for the rocket that only the test moves.
  sl::GameObject& Marker(float y) {
    sl::GameObject& marker = scene().CreateObject("Rocket");
    marker.tag = "Rocket";
    marker.transform().SetPosition({0, y, 0});
    return marker;
  }
};

TEST_F(PlanetTest, SetUpPicksWholeScaleSpinAndAxisIgnoringTmpScale) {
  std::set<int> scales;
  std::vector<Planet*> planets;
  for (int i = 0; i < 300; ++i) planets.push_back(&Place({i * 100.0f, 0, 0}));
  // Scale, spin and axis are picked in this first frame, so none of them can be read before it.
  Frames(1, 0.001);  // set-up only
  for (Planet* planet : planets) {
    auto f = FieldReader::Read(*planet);
    const float scale = f["scale"].get<float>();
    EXPECT_EQ(planet->transform().localScale, sl::Vector3(scale));
    EXPECT_EQ(scale, std::floor(scale));
    EXPECT_GE(scale, 30.0f);
    EXPECT_LE(scale, 49.0f);
    scales.insert(static_cast<int>(scale));
    const float spin = f["speedRotate"].get<float>();
    EXPECT_EQ(spin, std::floor(spin));
    EXPECT_GE(spin, 5.0f);
    EXPECT_LE(spin, 24.0f);
    for (float axis : f["rotation"].get<std::vector<float>>())
      EXPECT_TRUE(axis == 0 || axis == 1 || axis == 2);
    // The picked scale is at most 49, so 77 shows that set-up neither used tmpScale nor wrote to
    // it.
    EXPECT_EQ(planet->tmpScale, 77.0f);
  }
  EXPECT_EQ(scales.size(), 20u) << "every whole scale from 30 to 49 turns up";
}

// One flight past a planet at y 150, with x and z given for both. The offsets reach almost from
// wall to wall, so a zone only as wide as the planet would miss most of them.
struct PassCase {
  const char* what;
  sl::Vector2 planetXZ, rocketXZ;
  bool reenter;
  int score;
  bool gameOver;
};

TEST_F(PlanetTest, EveryPlanetFlownPastScoresOnceAnywhereInTheTunnel) {
  const PassCase cases[] = {
      {"beside it", {0, 0}, {150, 150}, false, 1, false},
      {"across the tunnel", {-290, -290}, {299, 299}, false, 1, false},
      {"at the other wall", {280, 0}, {-300, 0}, false, 1, false},
      {"in and out and in again", {0, 0}, {200, -100}, true, 1, false},
      // Head-on: the zone's point comes first, the crash takes it back.
      {"into the planet", {0, 0}, {0, 0}, false, 0, true},
  };
  for (const PassCase& c : cases) {
    Restart();
    RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
    rocket.transform().SetPosition({c.rocketXZ.x, 0, c.rocketXZ.y});
    Frames(1, 0.001);
    sl::Ref<Planet> planet = &Place({c.planetXZ.x, 150, c.planetXZ.y});
    if (c.reenter) {
      // At 2 a step the rocket reaches 140. Even the smallest planet, 30 across, has its lower
      // edge at 135, so the rocket is level with the zone by then.
      Steps(70);  // y 140: inside the zone
      EXPECT_EQ(rocket.score, 1) << c.what;
      // Puts the rocket back below the zone, and the steps that follow let the exit register, so
      // the next climb is a true second entry.
      rocket.transform().SetPosition({c.rocketXZ.x, 0, c.rocketXZ.y});
      Steps(5);
    }
    // The largest planet is 49 high and goes once the rocket is above 199, well before the end of
    // this climb.
    Steps(140);  // y 280: past the planet, which has gone
    EXPECT_EQ(rocket.score, c.score) << c.what;
    EXPECT_EQ(rocket.isGameOver, c.gameOver) << c.what;
    EXPECT_FALSE(planet) << c.what << ": removed once the rocket is past it";
  }
}

TEST_F(PlanetTest, PassingZoneStaysLevelAcrossTheTunnelWhileThePlanetSpins) {
  const sl::Vector3 axes[] = {{1, 0, 0}, {0, 2, 1}, {2, 2, 2}};
  for (const sl::Vector3& axis : axes) {
    Restart();
    RocketFly& rocket = BuildRocket(scene());
    rocket.speed = 0.0f;
    // Close to a corner of the tunnel, where a zone centred on the planet would stop short of the
    // far walls unless it made up for the offset.
    const sl::Vector3 at{280, 100, -280};
    Planet& planet = Place(at);
    Frames(1, 0.001);
    // Written after the first frame, since set-up would otherwise replace the axis and speed with
    // its own picks.
    FieldWriter::Write(planet, {{"rotation", {axis.x, axis.y, axis.z}}, {"speedRotate", 24}});
    Steps(250);  // five seconds: a third of a turn
    // Makes sure the planet has really turned; without that, a zone that tilts with it would pass
    // too.
    ASSERT_FALSE(SameRotation(planet.transform().rotation(), sl::kIdentity));
    const float diameter = planet.transform().localScale.y;
    auto* zoneCollider = planet.GetComponentInChildren<PassingZone>()->GetComponent<sl::Collider>();
    const sl::Bounds zone = zoneCollider->bounds();
    EXPECT_LE(zone.min().x, -300.0f);
    EXPECT_GE(zone.max().x, 300.0f);
    EXPECT_LE(zone.min().z, -300.0f);
    EXPECT_GE(zone.max().z, 300.0f);
    // Level: it reaches just past the planet above and below, whatever the planet's turn.
    EXPECT_NEAR(zone.min().y, at.y - diameter / 2 - PassingZone::kLead, 1e-2f);
    // Bounds are aligned to the world axes, so a tilted wide zone would reach much further up and
    // down. For a planet 40 across at y 100, the edges must lie at 80 - kLead and 120 + kLead.
    EXPECT_NEAR(zone.max().y, at.y + diameter / 2 + PassingZone::kLead, 1e-2f);
  }
}

TEST_F(PlanetTest, RemovedOnTheFirstStepTheRocketIsAboveItsHeight) {
  sl::GameObject& rocket = Marker(0);
  sl::Ref<Planet> planet = &Place({0, 100, 0});
  // The planet needs this step to fill in its size, which the limits below are built from.
  Steps(1);
  const float height = planet->size.y;
  ASSERT_GE(height, 30.0f);
  rocket.transform().SetPosition({0, 100 + height - 0.01f, 0});
  Steps(3);
  EXPECT_TRUE(planet) << "still there below its own height";
  rocket.transform().SetPosition({0, 100 + height + 0.01f, 0});
  Steps(1);
  EXPECT_FALSE(planet);
}

struct CrashCase {
  int score, boost;
  bool zoneInSameFrame;
  int expected;
};

// The crash lowers the score at once, but not below zero, while a point from the zone waits for
// the end of the frame and is worth the boost. With score 5 and boost 2 that makes 5 - 1 + 2 = 6;
// with score 0 and boost 1 it makes 0 + 1 = 1.
TEST_F(PlanetTest, CrashTakesBackOnePointDownToZeroAndEndsTheRun) {
  const CrashCase cases[] = {
      {0, 1, false, 0},
      {5, 1, false, 4},
      {0, 1, true, 1},  // the pending point is added after the decrement
      {5, 1, true, 5},
      {5, 2, true, 6},
  };
  for (const CrashCase& c : cases) {
    Restart();
    RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
    // Far above the rocket, so that only the handler calls below can touch the score.
    Planet& planet = Place({0, 500, 0});
    Steps(1);
    rocket.score = c.score;
    rocket.boost = c.boost;
    if (c.zoneInSameFrame) planet.OnTriggerEnter(*rocket.GetComponent<sl::Collider>());
    sl::Collision hit;
    hit.gameObject = &rocket.gameObject();
    planet.OnCollisionEnter(hit);
    EXPECT_FALSE(rocket.isGameOver) << "the call is deferred";
    Frames(1);
    EXPECT_EQ(rocket.score, c.expected) << c.score << " " << c.boost << " " << c.zoneInSameFrame;
    EXPECT_TRUE(rocket.isGameOver);
  }
}

TEST_F(PlanetTest, OnlyTheRocketScoresOrCrashes) {
  RocketFly& rocket = BuildRocket(scene(), {.withBody = true});
  Planet& planet = Place({0, 500, 0});
  sl::GameObject& stone = scene().CreateObject("stone");
  auto& stoneCollider = stone.AddComponent<sl::SphereCollider>();
  Steps(1);
  rocket.score = 3;
  // The stone must neither score nor use up the planet's single point, which the rocket still
  // collects at the end, going from 3 to 4.
  planet.OnTriggerEnter(stoneCollider);
  sl::Collision hit;
  hit.gameObject = &stone;
  planet.OnCollisionEnter(hit);
  Frames(2);
  EXPECT_EQ(rocket.score, 3);
  EXPECT_FALSE(rocket.isGameOver);
  planet.OnTriggerEnter(*rocket.GetComponent<sl::Collider>());  // its point is still there
  Frames(1);
  EXPECT_EQ(rocket.score, 4);
}

}  // namespace
}  // namespace starlift::test
