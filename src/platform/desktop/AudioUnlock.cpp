// The desktop plays sound as soon as the device is open.
#include "platform/audio/AudioUnlock.h"

namespace sl {

void AudioUnlock::WhenAllowed(std::function<void()> open) {
  if (open) open();
}

}  // namespace sl
