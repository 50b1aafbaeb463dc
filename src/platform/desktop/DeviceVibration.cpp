// A desktop has no vibration motor of its own; its gamepads rumble through Haptics.
#include "platform/core/DeviceVibration.h"

namespace sl {

void DeviceVibration::Vibrate(int /*milliseconds*/) {}

}  // namespace sl
