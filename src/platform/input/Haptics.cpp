#include "platform/input/Haptics.h"

#include <algorithm>

#include "platform/core/DeviceVibration.h"
#include "platform/input/SdlInputBackend.h"

namespace sl {

void Haptics::Pulse(int milliseconds) {
  const int length = std::clamp(milliseconds, 1, 1000);
  ++pulses_;
  DeviceVibration::Vibrate(length);
  SdlInputBackend::Rumble(length);
}

}  // namespace sl
