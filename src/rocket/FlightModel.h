#pragma once
// The rocket's flight on each physics step, after the HUD texts: it burns fuel, steers
// inside the tunnel, climbs by `speed` (a dry rocket slows down and stalls) and raises the
// level event when the score crosses a threshold. Refuelling and the speed's regeneration
// belong here too.
#include "platform/core/Routine.h"

namespace starlift {

class RocketFly;

class FlightModel {
 public:
  static constexpr float kFuelBurnPerStep = 0.00015f;
  /// Sideways speed at full stick deflection, world units per second, before `control`.
  static constexpr float kSteerSpeed = 8.0f;
  /// Maximum flame lean in degrees at full stick deflection.
  static constexpr float kFlameTilt = 3.0f;
  static constexpr float kDrySlowdownPerStep = 0.02f;
  /// A dry rocket at or below this speed has stalled: the run ends.
  static constexpr float kStallSpeed = 0.08f;
  static constexpr float kRegeneratePerFrame = 0.02f;

  /// Set-up: how this model's flame points at rest.
  void Start(const RocketFly& rocket);
  /// Fuel, steering, climb and level rule, in that order.
  void Step(RocketFly& rocket) const;

  /// Timed routine hosted by the fuel pick-up: all of its effect happens when it starts.
  static sl::Routine Refuel(RocketFly& rocket, float value);
  /// Frame routine: raises `speed` by 0.02 per frame until it is back at `startSpeed`.
  static sl::Routine RegenerateSpeed(RocketFly& rocket);

 private:
  static void BurnFuel(RocketFly& rocket);
  void Steer(RocketFly& rocket) const;
  static void Climb(RocketFly& rocket);
  static void CheckLevel(RocketFly& rocket);

  /// The StarBus model's flame points along -Z at rest; told by the name once, at Start.
  bool flameAlongZ_ = false;
};

}  // namespace starlift
