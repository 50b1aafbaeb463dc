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
  Vector3 velocity;  // given to the rock before the change
  std::function<void(GameObject& rock, Rigidbody&, Collider&)> make;
  std::vector<std::string> heard;  // by the rock, over the next second
  bool passesTheWall = false;      // ends the second beyond the wall's face
  bool box = false;                // the rock is a 1 x 7.4 x 1 box instead of a ball of radius 0.5
  Vector3 push{0.0f};              // a force on the rock on every step after the change
  bool spun = false;               // the rock is given a spin with its velocity...
  bool stillSpinning = false;      // ...and still spins after the second

  Change PassesTheWall() const { return With([](Change& c) { c.passesTheWall = true; }); }
  Change OfABox() const { return With([](Change& c) { c.box = true; }); }
  Change Pushed(const Vector3& force) const { return With([force](Change& c) { c.push = force; }); }
  Change Spun(bool stillSpinning) const {
    return With([stillSpinning](Change& c) { c.spun = true; c.stillSpinning = stillSpinning; });
  }
  Change With(const std::function<void(Change&)>& edit) const {
    Change c = *this;
    edit(c);
    return c;
  }
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class SettledBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<Change> {};

// A rock at the origin, a static wall whose face is at x = 3.5 and a floor whose face is at
// y = -5.5.
TEST_P(SettledBodyTest, NoticesTheChangeOnTheNextStep) {
  const Change& change = GetParam();
  GameObject& wall = Spawn("wall", Vector3(4.0f, 0.0f, 0.0f));
  Box(wall, Vector3(1.0f, 10.0f, 10.0f));
  GameObject& floor = Spawn("floor", Vector3(-10.0f, -6.0f, 0.0f));
  Box(floor, Vector3(20.0f, 1.0f, 10.0f));
  GameObject& rock = Spawn("rock", Vector3(0.0f));
  Collider& shape = change.box ? static_cast<Collider&>(Box(rock, Vector3(1.0f, 7.4f, 1.0f)))
                               : static_cast<Collider&>(Sphere(rock, 0.5f));
  Rigidbody& body = Body(rock, false);
  Step(5);  // settled: nothing about it changes from step to step

  body.SetVelocity(change.velocity);
  if (change.spun) body.SetAngularVelocity(Vector3(0.0f, 10.0f, 0.0f));
  const Ref<GameObject> kept(&rock);  // a destroyed rock is freed at the frame's end
  change.make(rock, body, shape);
  for (int i = 0; i < 50; ++i) {
    if (change.push != Vector3(0.0f) && kept.Get() != nullptr) body.AddForce(change.push);
    Step();
  }
  std::vector<std::string> rockHeard;
  for (const std::string& e : heard)
    if (e.starts_with("rock<")) rockHeard.push_back(e);
  EXPECT_EQ(rockHeard, change.heard);
  if (kept.Get() == nullptr || !rock.activeSelf()) return;
  EXPECT_EQ(rock.transform().position().x > 3.5f, change.passesTheWall) << rock.transform().position().x;
  if (change.spun) {
    EXPECT_EQ(glm::length(body.angularVelocity()) > 1.0f, change.stillSpinning);
  }
}

const Vector3 kTowardWall{5.0f, 0.0f, 0.0f};
const Vector3 kStill{0.0f};

SphereCollider& Ball(Collider& c) { return static_cast<SphereCollider&>(c); }

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledBodyTest,
    ::testing::Values(
        Change{"Unchanged", kTowardWall, [](auto&, auto&, auto&) {}, {"rock<wall:collision"}},
        Change{"MovedByTheGame", kStill,
               [](GameObject& rock, auto&, auto&) { rock.transform().localPosition.x = 3.2f; },
               {"rock<wall:collision"}},
        Change{"BallGrown", kStill, [](auto&, auto&, Collider& c) { Ball(c).radius = 3.8f; },
               {"rock<wall:collision"}},
        Change{"BallMovedOffCentre", kStill, [](auto&, auto&, Collider& c) { c.center.x = 3.2f; },
               {"rock<wall:collision"}},
        Change{"RockScaledUp", kStill,
               [](GameObject& rock, auto&, auto&) { rock.transform().localScale = Vector3(8.0f); },
               {"rock<wall:collision"}},
        // ... and it flies on through the wall.
        Change{"BallMadeATrigger", kTowardWall, [](auto&, auto&, Collider& c) { c.isTrigger = true; },
               {"rock<wall:trigger"}}.PassesTheWall(),
        Change{"BallSwitchedOff", kTowardWall, [](auto&, auto&, Collider& c) { c.enabled = false; },
               {}}.PassesTheWall(),
        // A kinematic body stays where its transform is: the speed it had is gone.
        Change{"RockMadeKinematic", kTowardWall,
               [](auto&, Rigidbody& body, auto&) { body.isKinematic = true; }, {}},
        Change{"RockOnALayerThatIgnoresTheWall", kTowardWall,
               [](GameObject& rock, auto&, auto&) {
                 rock.scene().System<PhysicsWorld>().IgnoreLayerCollision(0, 9, true);
                 rock.layer = 9;
               },
               {}}.PassesTheWall(),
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
               {"rock<wall:collision"}},
        // Pushed by 300 N for a second, a rock of 1 reaches the wall, one of 100 does not.
        Change{"RockMadeHeavier", kStill, [](auto&, Rigidbody& body, auto&) { body.mass = 100.0f; },
               {}}.Pushed(Vector3(300.0f, 0.0f, 0.0f)),
        Change{"RockGivenDrag", kTowardWall, [](auto&, Rigidbody& body, auto&) { body.drag = 50.0f; },
               {}},
        // A spin lasts a second with the default angular drag, not with one of 1000.
        Change{"Spinning", kStill, [](auto&, auto&, auto&) {}, {}}.Spun(true),
        Change{"RockGivenAngularDrag", kStill,
               [](auto&, Rigidbody& body, auto&) { body.angularDrag = 1000.0f; }, {}}.Spun(false),
        Change{"RockFallingUnderGravity", Vector3(0.0f, -3.0f, 0.0f),
               [](auto&, Rigidbody& body, auto&) { body.useGravity = true; },
               {"rock<floor:collision"}},
        // Gone at the end of the frame; in the step before, it is out of the simulation.
        Change{"RockDestroyed", kTowardWall, [](GameObject& rock, auto&, auto&) { Destroy(rock); }, {}},
        Change{"RockSwitchedOff", kTowardWall, [](GameObject& rock, auto&, auto&) { rock.SetActive(false); },
               {}},
        // A box's turn matters: laid on its side, the tall box reaches the wall.
        Change{"BoxTurnedByTheGame", kStill,
               [](GameObject& rock, auto&, auto&) {
                 rock.transform().localRotation = glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1));
               },
               {"rock<wall:collision"}}.OfABox(),
        Change{"BoxGrown", kStill,
               [](auto&, auto&, Collider& c) { static_cast<BoxCollider&>(c).size = Vector3(8.0f, 7.4f, 1.0f); },
               {"rock<wall:collision"}}.OfABox()),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::test
