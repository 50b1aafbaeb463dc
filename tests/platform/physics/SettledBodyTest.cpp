// A body that has flown unchanged for a few steps is checked on a shorter path than a new
// or changed one; every kind of change to it, or to its one collider, must still reach the
// simulation on the next step.
#include <functional>
#include <ostream>

#include "PhysicsFixture.h"

namespace sl::test {
namespace {

struct Change {
  const char* name;
  Vector3 velocity;  // given to the rock after the change
  std::function<void(GameObject& rock, Rigidbody&, SphereCollider&)> make;
  std::vector<std::string> heard;  // by the rock, over the next second
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class SettledBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<Change> {};

// A rock of radius 0.5 at the origin, a static wall whose face is at x = 3.5.
TEST_P(SettledBodyTest, NoticesTheChangeOnTheNextStep) {
  GameObject& wall = Spawn("wall", Vector3(4.0f, 0.0f, 0.0f));
  Box(wall, Vector3(1.0f, 10.0f, 10.0f));
  GameObject& rock = Spawn("rock", Vector3(0.0f));
  SphereCollider& ball = Sphere(rock, 0.5f);
  Rigidbody& body = Body(rock, false);
  Step(5);  // settled: nothing about it changes from step to step

  const Change& change = GetParam();
  change.make(rock, body, ball);
  body.SetVelocity(change.velocity);
  Step(50);
  std::vector<std::string> rockHeard;
  for (const std::string& e : heard)
    if (e.starts_with("rock<")) rockHeard.push_back(e);
  EXPECT_EQ(rockHeard, change.heard);
}

const Vector3 kTowardWall{5.0f, 0.0f, 0.0f};
const Vector3 kStill{0.0f};

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledBodyTest,
    ::testing::Values(
        Change{"Unchanged", kTowardWall, [](auto&, auto&, auto&) {},
               {"rock<wall:collision"}},
        Change{"MovedByTheGame", kStill,
               [](GameObject& rock, auto&, auto&) {
                 rock.transform().localPosition.x = 3.2f;
               },
               {"rock<wall:collision"}},
        Change{"BallGrown", kStill,
               [](auto&, auto&, SphereCollider& ball) { ball.radius = 3.8f; },
               {"rock<wall:collision"}},
        Change{"BallMovedOffCentre", kStill,
               [](auto&, auto&, SphereCollider& ball) { ball.center.x = 3.2f; },
               {"rock<wall:collision"}},
        Change{"RockScaledUp", kStill,
               [](GameObject& rock, auto&, auto&) {
                 rock.transform().localScale = Vector3(8.0f);
               },
               {"rock<wall:collision"}},
        Change{"BallMadeATrigger", kTowardWall,
               [](auto&, auto&, SphereCollider& ball) { ball.isTrigger = true; },
               {"rock<wall:trigger"}},
        Change{"BallSwitchedOff", kTowardWall,
               [](auto&, auto&, SphereCollider& ball) { ball.enabled = false; },
               {}},
        Change{"RockMadeKinematic", kTowardWall,
               [](auto&, Rigidbody& body, auto&) { body.isKinematic = true; }, {}},
        Change{"RockOnALayerThatIgnoresTheWall", kTowardWall,
               [](GameObject& rock, auto&, auto&) {
                 rock.scene().System<PhysicsWorld>().IgnoreLayerCollision(0, 9, true);
                 rock.layer = 9;
               },
               {}},
        Change{"SecondBallReachingTheWall", kStill,
               [](GameObject& rock, auto&, auto&) {
                 auto& second = rock.AddComponent<SphereCollider>();
                 second.radius = 0.5f;
                 second.center.x = 3.2f;
               },
               {"rock<wall:collision"}},
        Change{"RockParentedUnderAMovedObject", kStill,
               [](GameObject& rock, auto&, auto&) {
                 GameObject& carrier = rock.scene().CreateObject("carrier");
                 carrier.transform().localPosition.x = 3.2f;
                 rock.SetParent(&carrier, false);
               },
               {"rock<wall:collision"}}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::test
