/*
 * Limits each requested buzz to 1 to 1000 ms, notes it, then passes that same length to device and
 * gamepads.
 */
#include "platform/input/Haptics.h"

#include <algorithm>

#include "platform/core/DeviceVibration.h"
#include "platform/input/SdlInputBackend.h"

namespace sl {

void Haptics::Pulse(int milliseconds) {
  const int length = std::clamp(milliseconds, 1, 1000);
  ++pulses_;
  // At 64 kept lengths the oldest makes room first.
  if (recent_.size() == kKept) recent_.erase(recent_.begin());
  recent_.push_back(length);
  DeviceVibration::Vibrate(length);
  SdlInputBackend::Rumble(length);
}

std::vector<int> Haptics::TakeRecent() {
  std::vector<int> taken;
  taken.swap(recent_);
  return taken;
}

}  // namespace sl
