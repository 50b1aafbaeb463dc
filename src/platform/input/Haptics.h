#pragma once
// A short buzz the player feels: the device's vibration (DeviceVibration) and the rumble of
// every open gamepad. Whether to buzz at all is the game's choice; the pulses asked for are
// counted for tests and tools.
#include <cstdint>

namespace sl {

class Haptics {
 public:
  /// Buzzes for about `milliseconds` (at most a second).
  static void Pulse(int milliseconds);
  /// Pulses asked for since the start (or the last Reset).
  static int64_t pulses() { return pulses_; }
  static void Reset() { pulses_ = 0; }

 private:
  static inline int64_t pulses_ = 0;
};

}  // namespace sl
