// The game's physics layers: a rocket's sensor (a pick-up, a passing zone, a nebula) is set
// off by the rocket alone; an asteroid on the default layer, or another sensor, passes
// through it unheard.
#include <ostream>

#include "content/PhysicsLayers.h"
#include "platform/physics/PhysicsFixture.h"

namespace starlift::test {
namespace {

struct Visitor {
  const char* name;
  int layer;
  bool setsItOff;
};

void PrintTo(const Visitor& v, std::ostream* out) { *out << v.name; }

class PhysicsLayersTest : public sl::test::PhysicsFixture, public ::testing::WithParamInterface<Visitor> {};

TEST_P(PhysicsLayersTest, OnlyTheRocketSetsOffASensor) {
  PhysicsLayers::Apply(world());
  sl::GameObject& sensor = Spawn("sensor", sl::Vector3(0.0f));
  sensor.layer = PhysicsLayers::kRocketSensor;
  Box(sensor, sl::Vector3(4.0f), true);
  sl::GameObject& visitor = Spawn("visitor", sl::Vector3(0.0f, 0.5f, 0.0f));
  visitor.layer = GetParam().layer;
  Sphere(visitor, 0.5f);
  Body(visitor, false).SetVelocity(sl::Vector3(0.0f, -1.0f, 0.0f));
  Step(3);
  EXPECT_EQ(Count("sensor<visitor:trigger"), GetParam().setsItOff ? 1 : 0);
  EXPECT_EQ(Count("visitor<sensor:trigger"), GetParam().setsItOff ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsLayersTest,
                         ::testing::Values(Visitor{"Rocket", PhysicsLayers::kRocket, true},
                                           Visitor{"Asteroid", PhysicsLayers::kDefault, false},
                                           Visitor{"AnotherSensor", PhysicsLayers::kRocketSensor, false}),
                         [](const ::testing::TestParamInfo<Visitor>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace starlift::test
