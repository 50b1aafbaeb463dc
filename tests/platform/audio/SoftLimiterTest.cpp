// The limiter between the mix and the speakers: quiet mixes untouched, loud ones bent, never
// squared off, and the gain comes back after a burst.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoftLimiter.h"

namespace sl {
namespace {

TEST(SoftLimiterTest, CurvePassesQuietLevelsAndBendsLoudOnesSmoothly) {
  for (float x : {0.0f, 0.3f, -0.45f, SoftLimiter::kKnee})
    EXPECT_FLOAT_EQ(SoftLimiter::Curve(x), x) << x;
  float previous = 0.0f;
  for (float x = 0.01f; x <= 2.0f; x += 0.01f) {
    const float y = SoftLimiter::Curve(x);
    ASSERT_GT(y, previous) << "flat top at " << x;
    ASSERT_LT(y, 1.0f) << x;
    ASSERT_FLOAT_EQ(SoftLimiter::Curve(-x), -y) << x;
    previous = y;
  }
  const float k = SoftLimiter::kKnee;
  EXPECT_NEAR(SoftLimiter::Curve(k + 0.001f) - k, 0.001f, 1e-5f) << "no kink at the knee";
  EXPECT_EQ(SoftLimiter::Curve(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(SoftLimiterTest, SixteenFullScaleVoicesKeepTheirShape) {
  constexpr int kFrames = 4410;  // ten cycles of 100 Hz
  std::vector<float> wave(kFrames);
  for (int i = 0; i < kFrames; ++i)
    wave[static_cast<size_t>(i)] =
        std::sin(2.0f * std::numbers::pi_v<float> * 100.0f * static_cast<float>(i) / 44100.0f);
  const auto clip = AudioClip::Create("sine", wave);
  AudioMixer m;
  for (int i = 0; i < m.maxVoices(); ++i) m.Play(clip, {});
  std::vector<float> out(kFrames);
  m.Render(out.data(), kFrames, 1);

  for (float y : out) ASSERT_LE(std::fabs(y), SoftLimiter::Curve(1.0f));
  // Past the first peak the gain has settled: wherever the sine rises, the output rises.
  for (size_t i = 111; i + 1 < out.size(); ++i) {
    if (wave[i + 1] <= wave[i]) continue;
    ASSERT_GT(out[i + 1], out[i]) << "flattened at frame " << i;
  }
}

TEST(SoftLimiterTest, GainComesBackAfterABurst) {
  SoftLimiter limiter;
  for (int i = 0; i < 100; ++i) limiter.Process(i % 2 ? 8.0f : -8.0f);
  EXPECT_LT(limiter.Process(0.3f), 0.1f) << "just after the burst the gain is still down";
  float y = 0.0f;
  for (int i = 0; i < 44100; ++i) y = limiter.Process(0.3f);
  EXPECT_NEAR(y, 0.3f, 0.003f);
  EXPECT_EQ(limiter.Process(std::numeric_limits<float>::infinity()), 0.0f);
}

}  // namespace
}  // namespace sl
