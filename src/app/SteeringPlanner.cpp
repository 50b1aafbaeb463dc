#include "app/SteeringPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace sl::app {

namespace {

// Candidate stick positions: rest, then the eight directions at full and half deflection.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<Vector2, 17> kCandidates{{
    {0.0f, 0.0f},
    {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
    {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f},
    {0.5f, 0.0f}, {-0.5f, 0.0f}, {0.0f, 0.5f}, {0.0f, -0.5f},
    {kDiagonal * 0.5f, kDiagonal * 0.5f}, {kDiagonal * 0.5f, -kDiagonal * 0.5f},
    {-kDiagonal * 0.5f, kDiagonal * 0.5f}, {-kDiagonal * 0.5f, -kDiagonal * 0.5f},
}};

constexpr int kSamples = 5;
// The longest candidate (a full diagonal), a hair over the square root of two.
constexpr float kLongestStick = 1.4143f;
// How much further than its reach a hazard must stay from every place the rocket can
// come to before it is left out of the sums, world units.
constexpr float kOutOfReach = 1.0f;
// Room the pilot likes to keep from the walls, world units.
constexpr float kWallRoom = 60.0f;

/// A meeting soon weighs more than one far ahead: there is less time to mend it.
float Urgency(float t) { return 1.0f / (t + 0.6f); }

/// One moment of a hazard's pass, as far as it does not depend on the stick: when, where
/// the hazard is across the tunnel then, and how close across the rocket may come.
struct Moment {
  float t;
  Vector2 hazardAt;
  float need;
  float urgency;
};

/// What a frame's candidates share, worked out once for all of them: the moments of each
/// hazard that can reach the rocket within the horizon (a hazard with none costs nothing
/// whatever the stick does), and the canisters within reach of the fuel horizon.
struct Plan {
  struct Pass {
    float reach;
    int first, count;  // its moments
  };
  struct Can {
    float t;
    Vector2 at;
    float aim;
    float later;  // how much less a canister further ahead is worth
  };
  std::vector<Pass> passes;  // in the sight's order: the costs add up in that order
  std::vector<Moment> moments;
  std::vector<Can> cans;
  bool thirsty = false;
  float thirst = 0.0f;
};

/// The moments while the hazard and the rocket pass each other at which the rocket's
/// capsule could touch the hazard's reach from some place across.
void AddPass(const PilotSight& s, const PilotSight::Hazard& h, Plan& plan) {
  const float reach = h.radius + s.rocketRadius + SteeringPlanner::kMargin;
  // The rocket as an upright capsule: a segment of this half-length, `rocketRadius` thick.
  const float segment = std::max(0.0f, s.rocketHalfHeight - s.rocketRadius);
  const float relY = h.position.y - s.rocket.y;
  const float closing = s.climb - h.velocity.y;
  const float vertical = h.radius + s.rocketHalfHeight + SteeringPlanner::kMargin;

  float from = 0.0f, to = 1.0f;  // a hazard keeping pace: weigh the next second
  if (closing > 0.5f) {
    from = (relY - vertical) / closing;
    to = (relY + vertical) / closing;
  } else if (std::fabs(relY) > vertical) {
    return;
  }
  if (to < 0.0f || from > SteeringPlanner::kHorizon) return;
  from = std::max(from, 0.0f);
  to = std::min(to, SteeringPlanner::kHorizon);

  // Where the rocket stands across, walls included: no stick takes it further from there
  // than its side speed for the time (a wall only shortens the way).
  const Vector2 stand = SteeringPlanner::Drift(s, Vector2(0.0f), 0.0f);
  const int first = static_cast<int>(plan.moments.size());
  for (int i = 0; i < kSamples; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / (kSamples - 1);
    const float dy = relY - std::max(closing, 0.0f) * t;
    const float above = std::max(0.0f, std::fabs(dy) - segment);
    const float need2 = reach * reach - above * above;
    if (need2 <= 0.0f) continue;
    const Vector2 hazardAt(h.position.x + h.velocity.x * t, h.position.z + h.velocity.z * t);
    const float need = std::sqrt(need2);
    // Out of reach of every candidate (with room for rounding): it costs none of them.
    const float farthest = std::fabs(s.sideSpeed) * t * kLongestStick;
    if (glm::length(hazardAt - stand) - farthest > need + kOutOfReach) continue;
    plan.moments.push_back({t, hazardAt, need, Urgency(t)});
  }
  const int count = static_cast<int>(plan.moments.size()) - first;
  if (count > 0) plan.passes.push_back({reach, first, count});
}

Plan MakePlan(const PilotSight& s) {
  Plan plan;
  for (const PilotSight::Hazard& h : s.hazards) AddPass(s, h, plan);
  plan.thirsty = s.fuel < SteeringPlanner::kThirsty && s.climb > 0.0f;
  if (plan.thirsty) {
    plan.thirst = (SteeringPlanner::kThirsty - s.fuel) / SteeringPlanner::kThirsty + 0.3f;
    for (const Vector3& can : s.fuelCans) {
      const float t = (can.y - s.rocket.y) / s.climb;
      if (t <= 0.0f || t > SteeringPlanner::kFuelHorizon) continue;
      plan.cans.push_back({t, Vector2(can.x, can.z), 30.0f + 0.5f * s.sideSpeed * t, 1.0f + 0.05f * t});
    }
  }
  return plan;
}

/// How deep, at worst, the rocket flown with `axes` comes into the hazard's reach while the
/// two pass each other, weighted by how soon.
float PassCost(const PilotSight& s, Vector2 axes, const Plan& plan, const Plan::Pass& pass) {
  float worst = 0.0f;
  for (int i = pass.first; i < pass.first + pass.count; ++i) {
    const Moment& m = plan.moments[static_cast<size_t>(i)];
    const float across = glm::length(SteeringPlanner::Drift(s, axes, m.t) - m.hazardAt);
    if (across >= m.need) continue;
    float depth = (m.need - across) / pass.reach;
    if (m.need - across > SteeringPlanner::kMargin) depth += 1.0f;  // a real hit, not a graze
    worst = std::max(worst, depth * m.urgency);
  }
  return 10.0f * worst;
}

float PlannedCost(const PilotSight& s, const Plan& plan, Vector2 axes, Vector2 previous) {
  float cost = 0.0f;
  for (const Plan::Pass& pass : plan.passes) cost += PassCost(s, axes, plan, pass);

  for (float t : {1.0f, 2.5f}) {
    const Vector2 at = SteeringPlanner::Drift(s, axes, t);
    const float over = std::max(std::fabs(at.x), std::fabs(at.y)) - (s.tunnel - kWallRoom);
    if (over > 0.0f) cost += 0.5f * over / kWallRoom;
  }
  // The middle of the tunnel is where the fuel and the room to dodge are.
  const Vector2 later = SteeringPlanner::Drift(s, axes, 2.0f);
  cost += 0.1f * (std::fabs(later.x) + std::fabs(later.y)) / 250.0f;

  if (plan.thirsty) {
    // A canister appears 20 seconds up the tunnel: far enough to cross most of it. The
    // aim widens with the time left, so the pilot sets off early and homes in late.
    float best = 0.0f;
    for (const Plan::Can& can : plan.cans) {
      const float miss = glm::length(SteeringPlanner::Drift(s, axes, can.t) - can.at);
      best = std::max(best, std::max(0.0f, 1.0f - miss / can.aim) / can.later);
    }
    cost -= 1.5f * plan.thirst * best;
  }

  // Rest unless there is a reason to move; a small price on changing keeps a dodge steady.
  cost += 0.012f * glm::length(axes - previous) + 0.025f * glm::length(axes);
  return cost;
}

}  // namespace

Vector2 SteeringPlanner::Drift(const PilotSight& s, Vector2 axes, float seconds) {
  // Up on the stick flies toward -Z.
  const Vector2 start(s.rocket.x, s.rocket.z);
  const Vector2 moved = start + Vector2(axes.x, -axes.y) * (s.sideSpeed * seconds);
  return glm::clamp(moved, Vector2(-s.tunnel), Vector2(s.tunnel));
}

float SteeringPlanner::Cost(const PilotSight& s, Vector2 axes, Vector2 previous) {
  return PlannedCost(s, MakePlan(s), axes, previous);
}

Vector2 SteeringPlanner::Choose(const PilotSight& s, Vector2 previous) {
  const Plan plan = MakePlan(s);
  Vector2 best(0.0f);
  float bestCost = std::numeric_limits<float>::max();
  for (const Vector2& axes : kCandidates) {
    const float cost = PlannedCost(s, plan, axes, previous);
    if (cost < bestCost) {
      bestCost = cost;
      best = axes;
    }
  }
  return best;
}

}  // namespace sl::app
