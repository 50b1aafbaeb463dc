// World bounds follow position, rotation, scale and centre; the world follows static
// colliders that turn, move or resize after creation.
#include "platform/physics/CapsuleCollider.h"
#include "PhysicsFixture.h"

namespace sl::test {
namespace {

struct BoundsCase {
  const char* name;
  Vector3 position;
  Vector3 eulerDeg;
  Vector3 scale;
  ColliderShape::Kind kind;
  Vector3 size;    // box size; sphere and capsule: x radius, y height, z axis
  Vector3 center;  // local
  Vector3 wantCenter;
  Vector3 wantSize;
};

class BoundsTest : public PhysicsFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, WorldBoxFollowsRotationScaleAndCentre) {
  const BoundsCase& c = GetParam();
  GameObject& go = scene().CreateObject("thing");
  go.transform().localPosition = c.position;
  go.transform().localRotation = Euler(c.eulerDeg);
  go.transform().localScale = c.scale;
  Collider* collider = nullptr;
  if (c.kind == ColliderShape::Kind::Box) {
    auto& box = go.AddComponent<BoxCollider>();
    box.size = c.size;
    collider = &box;
  } else if (c.kind == ColliderShape::Kind::Sphere) {
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.radius = c.size.x;
    collider = &sphere;
  } else {
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius = c.size.x;
    capsule.height = c.size.y;
    capsule.direction = int(c.size.z);
    collider = &capsule;
  }
  collider->center = c.center;

  Bounds b = collider->bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.center[i], c.wantCenter[i], 1e-4f) << "axis " << i;
    EXPECT_NEAR(b.size[i], c.wantSize[i], 1e-4f) << "axis " << i;
  }
}

const float kDiag = 3.0f * 1.41421356f;  // a 2 x 4 footprint turned 45 degrees: (1 + 2) * sqrt 2

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsTest,
    ::testing::Values(
        BoundsCase{"BoxQuarterTurnSwapsAxes", {10, 0, 0}, {0, 0, 90}, {1, 1, 1},
                   ColliderShape::Kind::Box, {2, 6, 4}, {0, 0, 0}, {10, 0, 0}, {6, 2, 4}},
        BoundsCase{"BoxEighthTurnGrows", {0, 0, 0}, {0, 45, 0}, {1, 1, 1},
                   ColliderShape::Kind::Box, {2, 6, 4}, {0, 0, 0}, {0, 0, 0}, {kDiag, 6, kDiag}},
        // The centre is scaled and turned with the object: (1, 0, 0) * 2, turned onto Y.
        BoundsCase{"BoxScaledAndOffCentre", {10, 0, 0}, {0, 0, 90}, {2, 1, 1},
                   ColliderShape::Kind::Box, {2, 6, 4}, {1, 0, 0}, {10, 2, 0}, {6, 4, 4}},
        // A planet of scale 40 with the template's radius 0.5: a ball of radius 20.
        BoundsCase{"SphereTakesLargestScale", {0, 5, 0}, {30, 60, 0}, {40, 10, 40},
                   ColliderShape::Kind::Sphere, {0.5f, 0, 0}, {0, 0, 0}, {0, 5, 0}, {40, 40, 40}},
        BoundsCase{"CapsuleAlongXTurnedUp", {0, 0, 0}, {0, 0, 90}, {1, 1, 1},
                   ColliderShape::Kind::Capsule, {0.5f, 3, 0}, {0, 0, 0}, {0, 0, 0}, {1, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A planet sizes itself in Start, after its collider joined the world.
TEST_F(PhysicsFixture, ScaleChangedAfterCreationIsPickedUp) {
  GameObject& planet = Spawn("planet", Vector3(0.0f, 30.0f, 0.0f));
  Sphere(planet, 0.5f);
  GameObject& rocket = Spawn("rocket", Vector3(0.0f, 5.0f, 0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  Step();
  EXPECT_TRUE(heard.empty());

  planet.transform().localScale = Vector3(40.0f);  // radius 20 now reaches down to y 10
  rocket.transform().localPosition.y = 9.8f;
  Step();
  EXPECT_EQ(Count("planet<rocket:collision"), 1);
}

// A spinning planet: a static collider's turn counts at the next step.
TEST_F(PhysicsFixture, StaticColliderFollowsItsTransform) {
  GameObject& bar = Spawn("bar", Vector3(0.0f));
  Box(bar, Vector3(10.0f, 1.0f, 1.0f));
  GameObject& rocket = Spawn("rocket", Vector3(0.0f, 3.0f, 0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  Step();
  EXPECT_TRUE(heard.empty());

  bar.transform().localRotation = Euler(0.0f, 0.0f, 90.0f);  // now it stands up to y 5
  Step();
  EXPECT_EQ(Count("bar<rocket:collision"), 1);

  bar.transform().localPosition.x = 4.0f;  // moved away, then back
  Step();
  bar.transform().localPosition.x = 0.0f;
  Step();
  EXPECT_EQ(Count("bar<rocket:collision"), 2);
}

}  // namespace
}  // namespace sl::test
