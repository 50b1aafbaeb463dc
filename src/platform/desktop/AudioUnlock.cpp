// The desktop plays sound as soon as the device is open.
#include "platform/audio/AudioUnlock.h"

namespace sl {

void AudioUnlock::Arm() {}

}  // namespace sl
