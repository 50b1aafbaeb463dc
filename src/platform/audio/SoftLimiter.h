#pragma once
// Keeps the summed mix inside [-1, 1] without ever squaring it off. Two stages: a gain that
// rides down when the mix would pass full scale (instant on a new peak, held for a moment so
// steady loud tones are not flattened, then easing back), and a tanh knee above kKnee that
// bends the top smoothly toward ±1. A mix that stays below the knee passes unchanged.
namespace sl {

class SoftLimiter {
 public:
  static constexpr float kKnee = 0.6f;
  /// How long the gain stays down after a peak, and how fast it comes back.
  static constexpr float kHoldSeconds = 0.05f;
  static constexpr float kReleaseSeconds = 0.2f;

  SoftLimiter();
  /// One sample of the mix in, one sample for the speakers out. Not-a-number gives 0.
  float Process(float x);

  /// The knee alone: identity up to kKnee, then a tanh bend with a continuous slope; odd.
  static float Curve(float x);

 private:
  float envelope_ = 0.0f;  // recent peak level of the mix, never below the current sample
  int holdLeft_ = 0;
  float release_;
};

}  // namespace sl
