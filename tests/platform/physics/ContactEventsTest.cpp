// Begin events: one per touch, again after separating, to both sides, in creation order;
// kinematic bodies moved through their transform make them; removed objects hear nothing.
#include "PhysicsFixture.h"

namespace sl::test {
namespace {

// A planet: a solid ball inside a trigger passing zone, both static on one object.
TEST_F(PhysicsFixture, ReportsOncePerTouchAndAgainAfterSeparating) {
  GameObject& planet = Spawn("planet", Vector3(0.0f, 10.0f, 0.0f));
  Sphere(planet, 2.0f);
  Box(planet, Vector3(12.0f, 8.0f, 12.0f), true);
  Box(Spawn("neighbour", Vector3(3.0f, 10.0f, 0.0f)), Vector3(2.0f));  // overlaps, static too
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);

  // Climb one unit per step, as the rocket does, into the zone and onto the planet.
  for (int y = 1; y <= 9; ++y) {
    rocket.transform().localPosition.y = float(y);
    Step();
  }
  Step(5);
  // Each pair once, to both sides, for the whole stay; static colliders never meet.
  EXPECT_EQ(heard, (std::vector<std::string>{"planet<rocket:trigger", "rocket<planet:trigger",
                                             "planet<rocket:collision",
                                             "rocket<planet:collision"}));

  // Leave and come back: new touches.
  rocket.transform().localPosition.y = 30.0f;
  Step();
  rocket.transform().localPosition.y = 9.0f;
  Step();
  EXPECT_EQ(Count("planet<rocket:trigger"), 2);
  EXPECT_EQ(Count("rocket<planet:collision"), 2);
  EXPECT_EQ(heard.size(), 8u);
}

TEST_F(PhysicsFixture, CollisionNamesTheOtherSideWithPointAndRelativeVelocity) {
  GameObject& wall = Spawn("wall", Vector3(3.0f, 0.0f, 0.0f));
  Box(wall, Vector3(1.0f, 10.0f, 10.0f));
  GameObject& ball = Spawn("ball", Vector3(0.0f));
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball, false);
  rb.SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
  Step(40);

  ASSERT_EQ(Count("wall<ball:collision"), 1);
  ASSERT_EQ(Count("ball<wall:collision"), 1);
  const Collision& toWall = wall.GetComponent<Probe>()->last;
  const Collision& toBall = ball.GetComponent<Probe>()->last;
  EXPECT_EQ(toWall.gameObject.Get(), &ball);
  EXPECT_EQ(toWall.rigidbody.Get(), &rb);
  EXPECT_FALSE(toBall.rigidbody);  // the wall is static
  EXPECT_NEAR(toWall.point.x, 2.5f, 0.05f);  // the wall's face
  EXPECT_NEAR(toWall.relativeVelocity.x, 5.0f, 1e-3f);  // the ball, seen from the wall
  EXPECT_NEAR(toBall.relativeVelocity.x, -5.0f, 1e-3f);
  EXPECT_LT(ball.transform().position().x, 2.1f);  // and it did not pass through
}

// 100 units in one step (a hyper jump) across a small pick-up and past a planet: the
// rocket still enters the one and hits the other.
TEST_F(PhysicsFixture, FastKinematicMoveDoesNotTunnel) {
  Box(Spawn("pickup", Vector3(0.0f, 40.0f, 0.0f)), Vector3(2.0f, 2.0f, 2.0f), true);
  Sphere(Spawn("planet", Vector3(0.0f, 70.0f, 0.0f)), 3.0f);
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  Step();
  rocket.transform().localPosition.y = 100.0f;
  Step();
  EXPECT_EQ(Count("pickup<rocket:trigger"), 1);
  EXPECT_EQ(Count("planet<rocket:collision"), 1);
  EXPECT_EQ(Count("rocket<planet:collision"), 1);
}

// A passing zone that only the rocket sets off: a rock falling through it is no pair at
// all, by its own sweep or by the broadphase; moving the rock to the rocket's layer makes
// it one.
TEST_F(PhysicsFixture, LayersThatIgnoreEachOtherMakeNoContactsOrEntries) {
  constexpr int kRocket = 1, kSensor = 2;
  for (int layer = 0; layer < 32; ++layer) world().IgnoreLayerCollision(kSensor, layer, layer != kRocket);
  EXPECT_TRUE(world().GetIgnoreLayerCollision(kSensor, 0));
  EXPECT_FALSE(world().GetIgnoreLayerCollision(kRocket, kSensor));

  GameObject& zone = Spawn("zone", Vector3(0.0f, 10.0f, 0.0f));
  zone.layer = kSensor;
  Box(zone, Vector3(20.0f, 4.0f, 20.0f), true);
  GameObject& rock = Spawn("rock", Vector3(5.0f, 10.0f, 0.0f));  // beside the rocket's way
  Sphere(rock, 0.5f);
  Body(rock, false).useGravity = false;
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  rocket.layer = kRocket;
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  Step(2);
  rocket.transform().localPosition.y = 40.0f;  // swept through the zone in one step
  Step(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"zone<rocket:trigger", "rocket<zone:trigger"}));

  rock.layer = kRocket;
  Step(2);
  EXPECT_EQ(Count("zone<rock:trigger"), 1);
}

struct SwitchCase {
  const char* name;
  bool direct;  // write `enabled` instead of calling SetEnabled
};

class SwitchOffTest : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOffTest, DisabledColliderStopsContactsUntilEnabled) {
  GameObject& planet = Spawn("planet", Vector3(0.0f, 2.0f, 0.0f));
  SphereCollider& solid = Sphere(planet, 2.0f);
  GameObject& rocket = Spawn("rocket", Vector3(0.0f, -10.0f, 0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  Step();
  auto set = [&](bool on) {
    if (GetParam().direct)
      solid.enabled = on;
    else
      solid.SetEnabled(on);
  };

  // Off before the rocket arrives: it flies in and lingers without a contact.
  set(false);
  rocket.transform().localPosition.y = 0.0f;
  Step(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(world().colliderCount(), 1);

  // Back on while they overlap: that is a new touch.
  set(true);
  Step(3);
  EXPECT_EQ(Count("planet<rocket:collision"), 1);
  EXPECT_EQ(Count("rocket<planet:collision"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchOffTest,
                         ::testing::Values(SwitchCase{"SetEnabled", false},
                                           SwitchCase{"FieldWrite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An asteroid under the shield: a trigger neither pushes nor collides, and turned solid
// again while still overlapping it makes a contact once more.
TEST_F(PhysicsFixture, TriggerToggleSwapsContactsForEntries) {
  GameObject& asteroid = Spawn("asteroid", Vector3(0.0f, 5.0f, 0.0f));
  SphereCollider& shell = Sphere(asteroid, 1.0f);
  Rigidbody& rb = Body(asteroid, false);
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);

  shell.isTrigger = true;
  rb.SetVelocity(Vector3(0.0f, -50.0f, 0.0f));
  Step(8);  // a unit per step: into the rocket, and through it
  EXPECT_EQ(Count("asteroid<rocket:trigger"), 1);
  EXPECT_EQ(Count("rocket<asteroid:trigger"), 1);
  EXPECT_EQ(Count("asteroid<rocket:collision"), 0);
  EXPECT_NEAR(rb.velocity().y, -50.0f, 1e-3f);  // nothing pushed it

  rb.SetVelocity(Vector3(0.0f));
  asteroid.transform().localPosition = Vector3(0.0f, 0.5f, 0.0f);
  Step();
  shell.isTrigger = false;  // the shield ends while they overlap
  Step();
  EXPECT_EQ(Count("asteroid<rocket:collision"), 1);
  EXPECT_EQ(Count("rocket<asteroid:collision"), 1);
}

// Three zones entered in the same step report in creation order, each pair to its older
// collider first; a body's child collider is reported with the body as the other side.
TEST_F(PhysicsFixture, EventsComeInCreationOrder) {
  Box(Spawn("first", Vector3(0.0f, 9.0f, 3.0f)), Vector3(2.0f), true);
  Box(Spawn("second", Vector3(0.0f, 9.0f, -3.0f)), Vector3(2.0f), true);
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Body(rocket, true);
  GameObject& wing = rocket.CreateChild("wing");
  wing.AddComponent<Probe>();
  auto& wingCollider = wing.AddComponent<BoxCollider>();
  wingCollider.size = Vector3(1.0f, 1.0f, 7.0f);
  Box(Spawn("third", Vector3(0.0f, 9.0f, 0.0f)), Vector3(2.0f), true);
  Step();
  rocket.transform().localPosition.y = 9.0f;
  Step();

  // The wing's collider is older than "third": there the wing hears first.
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "first<wing:trigger", "wing<first:trigger", "rocket<first:trigger",
                       "second<wing:trigger", "wing<second:trigger", "rocket<second:trigger",
                       "wing<third:trigger", "rocket<third:trigger", "third<wing:trigger"}));
}

// A pick-up taken, a rocket swallowed: once an object is removed inside a handler, neither
// it, nor what hangs below it, nor anyone else hears of it again, and nothing breaks.
TEST_F(PhysicsFixture, ObjectRemovedInsideAHandlerGetsNoFurtherEvents) {
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Body(rocket, true);
  GameObject& nose = rocket.CreateChild("nose");  // older than everything below
  nose.AddComponent<Probe>();
  nose.AddComponent<SphereCollider>().radius = 0.5f;
  GameObject& pickup = Spawn("pickup", Vector3(0.0f, 5.0f, 0.0f));
  Box(pickup, Vector3(2.0f), true);
  GameObject& core = Spawn("core", Vector3(0.0f, 5.0f, 0.5f));
  Sphere(core, 1.0f);
  GameObject& asteroid = Spawn("asteroid", Vector3(5.0f, 0.0f, 0.0f));
  Sphere(asteroid, 0.5f);
  Body(asteroid, false);
  nose.GetComponent<Probe>()->destroyOnEvent = &pickup;
  core.GetComponent<Probe>()->destroyOnEvent = &rocket;
  Step();

  // One step, everything overlapping. The nose takes the pick-up before the rocket's own
  // object or the pick-up hear of it; the core swallows the rocket, and with it the nose,
  // which then hears nothing of the asteroid; the core and the asteroid still meet.
  rocket.transform().localPosition.y = 5.0f;
  asteroid.transform().localPosition = Vector3(0.6f, 5.0f, 0.0f);
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"nose<pickup:trigger", "nose<core:collision",
                                             "rocket<core:collision", "core<nose:collision",
                                             "core<asteroid:collision",
                                             "asteroid<core:collision"}));
  EXPECT_EQ(world().colliderCount(), 2);  // the others left the world at the frame's end

  heard.clear();
  Step(3);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sl::test
