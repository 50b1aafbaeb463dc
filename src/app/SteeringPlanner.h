#pragma once
// Picks the stick position for the coming frame. Each candidate (rest, and eight directions
// at full and half deflection) is flown ahead in thought for a few seconds; the planner
// prices how deep the rocket would come into each hazard's reach at the moments they meet
// (sooner is dearer), how close it would run to the walls, how far from the middle it
// drifts, how near it passes a fuel canister when the tank runs low, and how much the stick
// would have to jump. The cheapest candidate wins.
#include "app/PilotSight.h"
#include "platform/core/Math.h"

namespace sl::app {

class SteeringPlanner {
 public:
  /// How far ahead hazards are weighed, seconds.
  static constexpr float kHorizon = 6.0f;
  /// Clearance kept beyond touching, world units.
  static constexpr float kMargin = 3.0f;
  /// Below this fuel the pilot goes for canisters...
  static constexpr float kThirsty = 0.7f;
  /// ...up to this many seconds ahead.
  static constexpr float kFuelHorizon = 22.0f;

  /// Stick axes (h right, v up), each -1..1.
  static Vector2 Choose(const PilotSight& sight, Vector2 previous);
  /// The price of holding `axes` from now on (lower is better).
  static float Cost(const PilotSight& sight, Vector2 axes, Vector2 previous);
  /// Where holding `axes` puts the rocket (X, Z) after `seconds`, walls included.
  static Vector2 Drift(const PilotSight& sight, Vector2 axes, float seconds);
};

}  // namespace sl::app
