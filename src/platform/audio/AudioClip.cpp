/*
 * Creates sound clips either from ready samples, cleaned on construction, or from a stored
 * function that runs when the samples are first needed.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace sl {

AudioClip::AudioClip(std::string clipName, std::vector<float> samples)
    : samples_(std::move(samples)) {
  name = std::move(clipName);
  size_t broken = 0;
  for (float& s : samples_) {
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++broken;
    }
  }
  if (broken > 0)
    Log::Warning("Audio clip \"" + name + "\": " + std::to_string(broken) +
                 " samples were not numbers and are silenced");
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string clipName, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(clipName), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string clipName, std::function<std::shared_ptr<AudioClip>()> make) {
  auto clip = std::make_shared<AudioClip>(std::move(clipName), std::vector<float>{});
  clip->make_ = std::move(make);
  return clip;
}

void AudioClip::MakeNow() const {
  if (!make_) return;
  // Taken out and cleared before the call, so the function runs once at most and asking for
  // samples meanwhile cannot start it again. If it returns null, the clip stays empty.
  const auto make = std::move(make_);
  make_ = nullptr;
  if (const std::shared_ptr<AudioClip> made = make()) samples_ = std::move(made->samples_);
}

}  // namespace sl
