#pragma once
// A short buzz the player feels: the device's vibration (DeviceVibration) and the rumble of
// every open gamepad. Whether to buzz at all is the game's choice; the pulses asked for are
// counted and their lengths kept for tests and tools.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

class Haptics {
 public:
  /// Buzzes for about `milliseconds` (at most a second).
  static void Pulse(int milliseconds);
  /// Pulses asked for since the start (or the last Reset).
  static int64_t pulses() { return pulses_; }
  static void Reset() {
    pulses_ = 0;
    recent_.clear();
  }
  /// The lengths of the pulses asked for since the last call, oldest first (at most the
  /// last kKept of them: a session nobody asks keeps no more).
  static std::vector<int> TakeRecent();
  static constexpr size_t kKept = 64;

 private:
  static inline int64_t pulses_ = 0;
  static inline std::vector<int> recent_;
};

}  // namespace sl
