#pragma once
// The device of headless runs and of machines without a sound card: nothing is mixed, but
// voices advance with the unscaled frame clock so a one-shot stops "playing" once its
// length has passed, exactly as it would with a sound card, and reproducibly.
#include <cstdint>

#include "platform/audio/AudioDevice.h"

namespace sl {

class SilentAudioDevice : public AudioDevice {
 public:
  SilentAudioDevice();
  bool silent() const override { return true; }
  void Sync() override;

 private:
  int64_t clockFrames_;  // the frame clock, in samples, as of the last Sync
};

}  // namespace sl
