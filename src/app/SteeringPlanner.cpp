#include "app/SteeringPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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
// Room the pilot likes to keep from the walls, world units.
constexpr float kWallRoom = 60.0f;

/// A meeting soon weighs more than one far ahead: there is less time to mend it.
float Urgency(float t) { return 1.0f / (t + 0.6f); }

/// How deep, at worst, the rocket flown with `axes` comes into the hazard's reach while the
/// two pass each other, weighted by how soon.
float HazardCost(const PilotSight& s, Vector2 axes, const PilotSight::Hazard& h) {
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
    return 0.0f;
  }
  if (to < 0.0f || from > SteeringPlanner::kHorizon) return 0.0f;
  from = std::max(from, 0.0f);
  to = std::min(to, SteeringPlanner::kHorizon);

  float worst = 0.0f;
  for (int i = 0; i < kSamples; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / (kSamples - 1);
    const Vector2 at = SteeringPlanner::Drift(s, axes, t);
    const Vector2 hazardAt(h.position.x + h.velocity.x * t, h.position.z + h.velocity.z * t);
    const float across = glm::length(at - hazardAt);
    const float dy = relY - std::max(closing, 0.0f) * t;
    const float above = std::max(0.0f, std::fabs(dy) - segment);
    const float need2 = reach * reach - above * above;
    if (need2 <= 0.0f) continue;
    const float need = std::sqrt(need2);
    if (across >= need) continue;
    float depth = (need - across) / reach;
    if (need - across > SteeringPlanner::kMargin) depth += 1.0f;  // a real hit, not a graze
    worst = std::max(worst, depth * Urgency(t));
  }
  return 10.0f * worst;
}

}  // namespace

Vector2 SteeringPlanner::Drift(const PilotSight& s, Vector2 axes, float seconds) {
  // Up on the stick flies toward -Z.
  const Vector2 start(s.rocket.x, s.rocket.z);
  const Vector2 moved = start + Vector2(axes.x, -axes.y) * (s.sideSpeed * seconds);
  return glm::clamp(moved, Vector2(-s.tunnel), Vector2(s.tunnel));
}

float SteeringPlanner::Cost(const PilotSight& s, Vector2 axes, Vector2 previous) {
  float cost = 0.0f;
  for (const PilotSight::Hazard& h : s.hazards) cost += HazardCost(s, axes, h);

  for (float t : {1.0f, 2.5f}) {
    const Vector2 at = Drift(s, axes, t);
    const float over = std::max(std::fabs(at.x), std::fabs(at.y)) - (s.tunnel - kWallRoom);
    if (over > 0.0f) cost += 0.5f * over / kWallRoom;
  }
  // The middle of the tunnel is where the fuel and the room to dodge are.
  const Vector2 later = Drift(s, axes, 2.0f);
  cost += 0.1f * (std::fabs(later.x) + std::fabs(later.y)) / 250.0f;

  if (s.fuel < kThirsty && s.climb > 0.0f) {
    // A canister appears 20 seconds up the tunnel: far enough to cross most of it. The
    // aim widens with the time left, so the pilot sets off early and homes in late.
    float best = 0.0f;
    for (const Vector3& can : s.fuelCans) {
      const float t = (can.y - s.rocket.y) / s.climb;
      if (t <= 0.0f || t > kFuelHorizon) continue;
      const float miss = glm::length(Drift(s, axes, t) - Vector2(can.x, can.z));
      const float aim = 30.0f + 0.5f * s.sideSpeed * t;
      best = std::max(best, std::max(0.0f, 1.0f - miss / aim) / (1.0f + 0.05f * t));
    }
    const float thirst = (kThirsty - s.fuel) / kThirsty + 0.3f;
    cost -= 1.5f * thirst * best;
  }

  // Rest unless there is a reason to move; a small price on changing keeps a dodge steady.
  cost += 0.012f * glm::length(axes - previous) + 0.025f * glm::length(axes);
  return cost;
}

Vector2 SteeringPlanner::Choose(const PilotSight& s, Vector2 previous) {
  Vector2 best(0.0f);
  float bestCost = std::numeric_limits<float>::max();
  for (const Vector2& axes : kCandidates) {
    const float cost = Cost(s, axes, previous);
    if (cost < bestCost) {
      bestCost = cost;
      best = axes;
    }
  }
  return best;
}

}  // namespace sl::app
