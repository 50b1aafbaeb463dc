#include "platform/audio/SilentAudioDevice.h"

#include <cmath>

#include "platform/core/Time.h"

namespace sl {

namespace {
int64_t ClockFrames() {
  return static_cast<int64_t>(std::floor(Time::realtimeSinceStartup * AudioMixer::kSampleRate));
}
}  // namespace

SilentAudioDevice::SilentAudioDevice() : clockFrames_(ClockFrames()) {}

void SilentAudioDevice::Sync() {
  const int64_t now = ClockFrames();
  // The clock only runs backwards when a test rewinds it: start counting from there.
  const int64_t elapsed = now > clockFrames_ ? now - clockFrames_ : 0;
  clockFrames_ = now;
  mixer().Advance(elapsed);
}

}  // namespace sl
