#pragma once
// The process's sound output and the record of what was played. Game code plays sounds
// through AudioSource; this is the switchboard behind it.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"

namespace sl {

class AudioSystem {
 public:
  enum class Mode {
    Device,  // the sound card; a silent device (one log line) when there is none
    Silent,  // headless: never touches a sound card
  };

  /// Replaces the current device (its sounds stop).
  static void Open(Mode mode);
  /// Uses the given device (tests drive a mixer by hand this way).
  static void Use(std::shared_ptr<AudioDevice> device);
  /// Stops every sound and closes the device; a later Play opens a silent one.
  static void Close();
  /// The current device, a silent one when none was opened.
  static AudioDevice& device();
  static bool silent() { return device().silent(); }

  /// Starts the clip on the current device and records its name.
  static AudioVoice Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  /// The output level of a group of sounds, 0..1, on this device and every later one.
  static void SetGroupVolume(AudioGroup group, float volume);
  static float GroupVolume(AudioGroup group);

  /// Names of the clips played since the last call, oldest first (the automation "state"
  /// reply). Only the most recent kMaxRecorded are kept between calls.
  static std::vector<std::string> TakePlayedNames();
  static constexpr size_t kMaxRecorded = 1024;
};

}  // namespace sl
