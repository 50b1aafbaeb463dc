#pragma once
// A handle to one playing sound. It reads as stopped once the sound has ended, or once the
// device it played on has been closed.
#include <memory>

#include "platform/audio/AudioMixer.h"

namespace sl {

class AudioDevice;

class AudioVoice {
 public:
  AudioVoice() = default;
  AudioVoice(std::weak_ptr<AudioDevice> device, AudioMixer::VoiceId id);

  /// Stops the sound and empties the handle.
  void Stop();
  void SetPaused(bool paused);
  void SetVolume(float volume);
  void SetPitch(float pitch);
  /// False once ended and while paused.
  bool isPlaying() const;
  bool isPaused() const;

 private:
  std::weak_ptr<AudioDevice> device_;
  AudioMixer::VoiceId id_ = 0;
};

}  // namespace sl
