#pragma once
// A sound: mono float samples at the mixer's rate, shared by every source that plays it.
#include <cstddef>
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

  const std::vector<float>& samples() const { return samples_; }
  size_t sampleCount() const { return samples_.size(); }
  /// Seconds.
  float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

 private:
  std::vector<float> samples_;
};

}  // namespace sl
