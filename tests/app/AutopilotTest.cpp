// The pilot's steering, flown closed-loop in thought: it dodges what would hit it, leaves
// alone what would not, keeps off the walls and goes for fuel only when the tank runs low;
// and its price of one stick position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/SteeringPlanner.h"

namespace sl::app {
namespace {

PilotSight Climbing() {
  PilotSight s;
  s.rocket = Vector3(0.0f, 1000.0f, 0.0f);
  s.climb = 100.0f;  // speed 2 a step
  s.sideSpeed = 8.0f;
  s.rocketRadius = 0.5f;
  s.rocketHalfHeight = 1.7f;
  s.tunnel = 300.0f;
  s.fuel = 1.0f;
  return s;
}

PilotSight::Hazard Ball(Vector3 at, float radius, Vector3 velocity = Vector3(0.0f)) {
  PilotSight::Hazard h;
  h.position = at;
  h.radius = radius;
  h.velocity = velocity;
  return h;
}

struct Flight {
  float clearance = std::numeric_limits<float>::max();  // closest approach less the reach
  float drift = 0.0f;                                    // farthest from the start, sideways
  float nearestCan = std::numeric_limits<float>::max();
  Vector2 end{0.0f};
};

/// Flies the sight forward at 50 steps a second for `seconds`, steering with the planner
/// each step, as the flight model moves the rocket.
Flight Fly(PilotSight s, float seconds) {
  Flight f;
  const Vector2 start(s.rocket.x, s.rocket.z);
  Vector2 stick(0.0f);
  const float dt = 0.02f;
  for (float t = 0.0f; t < seconds; t += dt) {
    stick = SteeringPlanner::Choose(s, stick);
    const Vector2 xz = SteeringPlanner::Drift(s, stick, dt);
    s.rocket = Vector3(xz.x, s.rocket.y + s.climb * dt, xz.y);
    for (auto& h : s.hazards) {
      h.position += h.velocity * dt;
      const float segment = s.rocketHalfHeight - s.rocketRadius;
      const float above = std::max(0.0f, std::fabs(h.position.y - s.rocket.y) - segment);
      const float across = glm::length(Vector2(h.position.x - s.rocket.x, h.position.z - s.rocket.z));
      f.clearance = std::min(f.clearance, std::hypot(across, above) - h.radius - s.rocketRadius);
    }
    for (const Vector3& can : s.fuelCans)
      if (std::fabs(can.y - s.rocket.y) < s.climb * dt)
        f.nearestCan = std::min(f.nearestCan, glm::length(Vector2(can.x - s.rocket.x, can.z - s.rocket.z)));
    f.drift = std::max(f.drift, glm::length(xz - start));
  }
  f.end = Vector2(s.rocket.x, s.rocket.z);
  return f;
}

struct Case {
  const char* name;
  std::function<void(PilotSight&)> arrange;
  bool mustDodge;       // something is on course to hit: the flight must stay clear
  float maxDrift;       // how far the pilot may wander
  float canWithin;      // the canister it must fly through (0: no canister to take)
};

class SteeringPlannerTest : public ::testing::TestWithParam<Case> {};

TEST_P(SteeringPlannerTest, FliesClearOfHazardsAndNoFurtherThanNeeded) {
  const Case& c = GetParam();
  PilotSight s = Climbing();
  c.arrange(s);
  const Flight f = Fly(s, 8.0f);
  if (!s.hazards.empty() || c.mustDodge) {
    EXPECT_GT(f.clearance, 0.0f);
  }
  EXPECT_LE(f.drift, c.maxDrift);
  EXPECT_LE(std::max(std::fabs(f.end.x), std::fabs(f.end.y)), s.tunnel);
  if (c.canWithin > 0.0f) {
    EXPECT_LT(f.nearestCan, c.canWithin);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringPlannerTest,
    ::testing::Values(
        Case{"PlanetDeadAhead", [](PilotSight& s) { s.hazards.push_back(Ball({0, 1400, 0}, 24.0f)); },
             true, 60.0f, 0.0f},
        Case{"PlanetJustOffCourse", [](PilotSight& s) { s.hazards.push_back(Ball({12, 1500, -8}, 40.0f)); },
             true, 80.0f, 0.0f},
        Case{"AsteroidFallingAtIt",
             [](PilotSight& s) { s.hazards.push_back(Ball({0, 1900, 0}, 2.2f, {0, -80, 0})); }, true, 12.0f,
             0.0f},
        Case{"PlanetWellAside", [](PilotSight& s) { s.hazards.push_back(Ball({90, 1400, 0}, 24.0f)); },
             false, 3.0f, 0.0f},
        Case{"PinnedAtTheWall",
             [](PilotSight& s) {
               s.rocket.x = 300.0f;
               s.hazards.push_back(Ball({298, 1500, 2}, 2.5f, {0, -40, 0}));
             },
             true, 80.0f, 0.0f},
        Case{"AsteroidWave",
             [](PilotSight& s) {
               for (int i = 0; i < 9; ++i)
                 s.hazards.push_back(Ball({-12.0f + 3.0f * (i % 3) * 4.0f, 1600.0f + 40.0f * i,
                                           -12.0f + 4.0f * (i / 3) * 3.0f},
                                          2.5f, {0, -50, 0}));
             },
             true, 60.0f, 0.0f},
        Case{"ThirstyTakesTheCan",
             [](PilotSight& s) {
               s.fuel = 0.3f;
               s.fuelCans.push_back({30, 1500, -20});
             },
             false, 60.0f, 8.0f},
        Case{"FullTankLetsTheCanGo",
             [](PilotSight& s) { s.fuelCans.push_back({30, 1500, -20}); }, false, 3.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The planner leaves out what no stick can reach in time; what only the longest stick (a
// full diagonal) reaches still prices that stick, and nothing else.
TEST(SteeringPlannerCostTest, AHazardOnlyTheFullDiagonalReachesPricesOnlyIt) {
  const PilotSight clear = Climbing();
  PilotSight s = clear;
  // Four seconds up, where a full diagonal (8 units a second on each axis) takes the rocket.
  s.hazards.push_back(Ball({32, 1400, -32}, 3.0f));
  const Vector2 none(0.0f);
  EXPECT_GT(SteeringPlanner::Cost(s, {1, 1}, none), SteeringPlanner::Cost(clear, {1, 1}, none));
  for (Vector2 axes : {Vector2(0.0f), Vector2(1, 0), Vector2(0.35355339f, 0.35355339f), Vector2(-1, -1)})
    EXPECT_EQ(SteeringPlanner::Cost(s, axes, none), SteeringPlanner::Cost(clear, axes, none))
        << axes.x << ", " << axes.y;
}

}  // namespace
}  // namespace sl::app
