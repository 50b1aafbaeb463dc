#pragma once
// A sound: mono float samples at the mixer's rate, shared by every source that plays it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace sl {

class AudioClip : public Asset {
 public:
  static constexpr int kSampleRate = 44100;

  /// Samples that are not finite (a broken generator) become silence, with one log line.
  AudioClip(std::string clipName, std::vector<float> samples);
  static std::shared_ptr<AudioClip> Create(std::string clipName, std::vector<float> samples);
  /// A clip whose samples `make` synthesises when they are first asked for (MakeNow, or
  /// the first play): a sound need not hold up the start before it is heard. `make`
  /// returns the finished clip (of the same name); its samples become this one's.
  static std::shared_ptr<AudioClip> Later(std::string clipName, std::function<std::shared_ptr<AudioClip>()> make);
  /// Makes the samples now if they wait to be made. On the game's thread: the audio thread
  /// only meets clips that have been played, so made.
  void MakeNow() const;

  const std::vector<float>& samples() const {
    MakeNow();
    return samples_;
  }
  size_t sampleCount() const { return samples().size(); }
  /// Seconds.
  float length() const { return static_cast<float>(sampleCount()) / kSampleRate; }

 private:
  mutable std::vector<float> samples_;
  mutable std::function<std::shared_ptr<AudioClip>()> make_;
};

}  // namespace sl
