#pragma once
// A short fingerprint of where a run stands: the rocket's position, score, fuel, speed,
// level and game-over flag, how many random draws the run has made and the time scale.
// Two runs in step give the same digest; a replay that drifts shows up at the first
// digest after it did.
#include <cstdint>

namespace starlift {

class RocketFly;

class StateDigest {
 public:
  static uint16_t Of(const RocketFly* rocket);
};

}  // namespace starlift
