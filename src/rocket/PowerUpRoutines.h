#pragma once
// The power-ups' effects on the rocket. Each effect with a duration is a routine hosted by
// the rocket that saves what it changes when it starts and writes that back when it ends
// (the last writer wins); routines of different power-ups know nothing of each other. The
// guards (nothing after game over, no jump during a jump) stay with RocketFly's operations.
#include "platform/core/Routine.h"

namespace starlift {

class RocketFly;

class PowerUpRoutines {
 public:
  /// A brake lasts kBrakeSeconds / resourceTime, halves the speed and gives two points.
  static constexpr float kBrakeSeconds = 4.0f;
  static constexpr int kBrakeScore = 2;
  /// Climb per physics step during a hyper jump (and the unwired level jump).
  static constexpr float kJumpSpeed = 100.0f;
  static constexpr int kJumpScore = 5;
  static constexpr float kLevelJumpSeconds = 1.0f;
  static constexpr float kLevelJumpBonusSpeed = 2.0f;

  static sl::Routine Brake(RocketFly& rocket);
  static sl::Routine Freeze(RocketFly& rocket);
  static sl::Routine Shield(RocketFly& rocket);
  /// The shield sphere's clip and fade; nothing unless a shield is up.
  static void ShowShield(RocketFly& rocket);
  static sl::Routine HyperJump(RocketFly& rocket);
  static sl::Routine LevelJump(RocketFly& rocket);
  /// Timed routine hosted by the battery: all of its effect happens when it starts.
  static sl::Routine AddFlashlight(RocketFly& rocket, float value);
  /// The colliders on the rocket's root object; those of its parts stay as they are.
  static void SetAllColliders(RocketFly& rocket, bool active);
  /// During a hyper jump, the model's roll about `rotation`, the flame with it.
  static void RollDuringJump(RocketFly& rocket);
};

}  // namespace starlift
