#pragma once
// Where the mix goes: the sound card, or nowhere. A device owns its mixer.
#include "platform/audio/AudioMixer.h"

namespace sl {

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  AudioMixer& mixer() { return mixer_; }
  /// Nothing is heard: headless, or no sound card.
  virtual bool silent() const = 0;
  /// Called on the game thread before voices are read or changed. A device without an
  /// audio thread moves its voices on here, so one-shots still end on time.
  virtual void Sync() {}

 private:
  AudioMixer mixer_;
};

}  // namespace sl
