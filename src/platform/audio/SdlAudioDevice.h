#pragma once
// The sound card, through SDL. SDL calls the mixer from its own audio thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace sl {

class SdlAudioDevice : public AudioDevice {
 public:
  /// Opens the default output device, or returns nullptr with the reason in `whyNot`.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& whyNot);
  ~SdlAudioDevice() override;
  bool silent() const override { return false; }

 private:
  SdlAudioDevice() = default;
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint32_t deviceId_ = 0;
  int channels_ = 2;
};

}  // namespace sl
