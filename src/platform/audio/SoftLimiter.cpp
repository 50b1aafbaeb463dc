/*
 * Tracks the recent peak of a stream of samples, scales each sample down by it, then bends the
 * result through the knee.
 */
#include "platform/audio/SoftLimiter.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace sl {

namespace {
constexpr int kHoldFrames = static_cast<int>(SoftLimiter::kHoldSeconds * AudioClip::kSampleRate);
}

SoftLimiter::SoftLimiter()
    : release_(std::exp(-1.0f / (kReleaseSeconds * AudioClip::kSampleRate))) {}

float SoftLimiter::Curve(float x) {
  if (!std::isfinite(x)) return 0.0f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float room = 1.0f - kKnee;
  // With the knee at 0.6, an input of 1 gives 0.6 + 0.4 * tanh(1), about 0.905.
  return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}

float SoftLimiter::Process(float x) {
  if (!std::isfinite(x)) return 0.0f;
  const float a = std::fabs(x);
  if (a >= envelope_) {
    envelope_ = a;
    holdLeft_ = kHoldFrames;
  } else if (holdLeft_ > 0) {
    --holdLeft_;
  } else {
    // Never falls below the current sample, so x * gain stays within [-1, 1].
    envelope_ = std::fmax(a, envelope_ * release_);
  }
  const float gain = envelope_ > 1.0f ? 1.0f / envelope_ : 1.0f;
  return Curve(x * gain);
}

}  // namespace sl
