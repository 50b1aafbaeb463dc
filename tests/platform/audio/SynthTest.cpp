// Sound building blocks: lengths, peaks, quiet ends, glides, filtering and noise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/Synth.h"

namespace sl {
namespace {

using Samples = Synth::Samples;

// Sign changes between two fractions of the sound.
int ZeroCrossings(const Samples& s, double from = 0.0, double to = 1.0) {
  const size_t a = static_cast<size_t>(from * s.size());
  const size_t b = static_cast<size_t>(to * s.size());
  int n = 0;
  // Starting at a + 1 keeps s[i - 1] inside the window. Zero counts as not negative, so going from
  // 0 up to 0.1 is no crossing, while going from -0.1 to 0 is one.
  for (size_t i = a + 1; i < b; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
  return n;
}

// Shows a constant offset in a wave. Needs at least one sample, as an empty sound would divide 0
// by 0.
double Mean(const Samples& s) {
  double sum = 0.0;
  for (float v : s) sum += v;
  return sum / static_cast<double>(s.size());
}

TEST(SynthTest, TonesHaveTheirLengthPeakAndStart) {
  struct Case {
    Waveform wave;
    float first;  // as a fraction of the amplitude
  };
  for (const Case& c : {Case{Waveform::Sine, 0.0f}, Case{Waveform::Square, 1.0f},
                        Case{Waveform::Triangle, 0.0f}, Case{Waveform::Saw, 0.0f}}) {
    // 441 Hz makes a cycle exactly 100 samples long at 44100 a second, so a quarter of a second is
    // 11025 samples, or 110.25 cycles. At two crossings a cycle that is about 220.
    const Samples s = Synth::Tone(c.wave, 441.0f, 0.25f, 0.8f);
    const int wave = static_cast<int>(c.wave);
    ASSERT_EQ(s.size(), 11025u) << wave;
    EXPECT_NEAR(Synth::Peak(s), 0.8f, 0.01f) << wave;
    EXPECT_NEAR(s[0], 0.8f * c.first, 1e-6f) << wave;
    EXPECT_NEAR(Mean(s), 0.0, 0.01) << wave << ": no offset";
    EXPECT_NEAR(ZeroCrossings(s), 2 * 441 / 4, 2) << wave;
  }
}

TEST(SynthTest, EnvelopeStartsAndEndsSilentAndHoldsTheSustainLevel) {
  struct Case {
    float seconds;
    Adsr envelope;
  };
  const Case cases[] = {
      {0.5f, {0.01f, 0.05f, 0.6f, 0.1f}},
      {0.05f, {0.02f, 0.05f, 0.5f, 0.1f}},  // shorter than its envelope
      {0.2f, {0.0f, 0.0f, 1.0f, 0.0f}},     // a plain gate
  };
  for (const Case& c : cases) {
    Samples s = Synth::Tone(Waveform::Square, 220.0f, c.seconds);
    Synth::ApplyEnvelope(s, c.envelope);
    ASSERT_EQ(s.size(), Synth::SampleCount(c.seconds));
    EXPECT_LE(Synth::Peak(s), 1.0f);
    EXPECT_GT(Synth::Peak(s), 0.3f) << c.seconds;
    // Without an attack the sound may start at full level, so silence at the start is asked only
    // of envelopes that have one. The same goes for the release at the end, and the plain gate
    // skips both checks.
    if (c.envelope.attack > 0.0f) {
      EXPECT_EQ(s.front(), 0.0f) << c.seconds;
    }
    if (c.envelope.release > 0.0f) {
      EXPECT_EQ(s.back(), 0.0f) << c.seconds;
    }
  }
  Samples held = Synth::Tone(Waveform::Square, 220.0f, 0.5f);
  Synth::ApplyEnvelope(held, cases[0].envelope);
  // The middle is at 0.25 s: attack and decay are over after 0.06 s and the release starts at 0.4
  // s, so the level is the sustain of 0.6. The square wave may be in its negative half, hence
  // fabs.
  EXPECT_NEAR(std::fabs(held[held.size() / 2]), 0.6f, 1e-5f);
}

TEST(SynthTest, SweepsGlideFromTheFirstFrequencyToTheLast) {
  // Linear 200 -> 600 Hz over 1 s: 400 cycles, 300 Hz a tenth of the way in... and 500 Hz
  // nine tenths in (±10% at the window's ends).
  const Samples linear = Synth::Sweep(Waveform::Sine, 200.0f, 600.0f, 1.0f);
  EXPECT_NEAR(ZeroCrossings(linear), 800, 4);
  // The first fifth glides from 200 to 280 Hz, 240 on average: 48 cycles in 0.2 s, or 96
  // crossings. The last fifth runs from 520 to 600 Hz and averages 560.
  EXPECT_NEAR(ZeroCrossings(linear, 0.0, 0.2), 2 * 0.2 * 240, 4);
  EXPECT_NEAR(ZeroCrossings(linear, 0.8, 1.0), 2 * 0.2 * 560, 4);
  // Exponential 100 -> 1600 Hz passes 400 Hz at the middle, not the linear 850 Hz.
  const Samples expo = Synth::Sweep(Waveform::Sine, 100.0f, 1600.0f, 1.0f, 1.0f, true);
  // Equal times multiply the frequency equally, so half the glide is a factor of 4. This window of
  // 0.02 s then holds 8 cycles, or 16 crossings, where a linear glide would give 34.
  EXPECT_NEAR(ZeroCrossings(expo, 0.49, 0.51), 2 * 0.02 * 400, 2);
  EXPECT_NEAR(Synth::Peak(expo), 1.0f, 1e-3f);
}

TEST(SynthTest, LowPassDullsHighTonesAndKeepsLowOnes) {
  struct Case {
    float hz;
    float minPeak, maxPeak;
  };
  for (const Case& c : {Case{100.0f, 0.95f, 1.0f}, Case{10000.0f, 0.0f, 0.2f}}) {
    Samples s = Synth::Tone(Waveform::Sine, c.hz, 0.2f);
    Synth::LowPass(s, 1000.0f);
    // Leaves out the first 0.1 s, so the filter's response to the sudden start does not count
    // towards the peak.
    const Samples settled(s.begin() + 4410, s.end());
    EXPECT_GE(Synth::Peak(settled), c.minPeak) << c.hz;
    EXPECT_LE(Synth::Peak(settled), c.maxPeak) << c.hz;
  }
}

TEST(SynthTest, NoiseIsRepeatableBoundedAndPinkIsTheSmoother) {
  const Samples white = Synth::WhiteNoise(0.5f, 0.5f, 7);
  EXPECT_EQ(white, Synth::WhiteNoise(0.5f, 0.5f, 7));
  EXPECT_NE(white, Synth::WhiteNoise(0.5f, 0.5f, 8));
  EXPECT_LE(Synth::Peak(white), 0.5f);
  EXPECT_GT(Synth::Peak(white), 0.45f);
  EXPECT_NEAR(Mean(white), 0.0, 0.02);

  const Samples pink = Synth::PinkNoise(0.5f, 0.5f, 7);
  // White noise may fall a little short of the amplitude asked for, but pink noise has to reach
  // it.
  EXPECT_NEAR(Synth::Peak(pink), 0.5f, 1e-5f);
  // Step size relative to the level: small where low frequencies dominate.
  auto roughness = [](const Samples& s) {
    double steps = 0.0, level = 0.0;
    for (size_t i = 1; i < s.size(); ++i) {
      steps += std::fabs(s[i] - s[i - 1]);
      level += std::fabs(s[i]);
    }
    // Dividing by the level cancels loudness: doubling every sample doubles both sums.
    return steps / level;
  };
  EXPECT_LT(roughness(pink), 0.5 * roughness(white));
}

TEST(SynthTest, PiecesMixAndChainByTime) {
  const Samples a = Synth::Tone(Waveform::Sine, 440.0f, 0.1f, 0.5f);
  const Samples b = Synth::Silence(0.2f);
  EXPECT_EQ(Synth::Concat({a, b, a}).size(), a.size() * 2 + b.size());
  Samples bed = Synth::Silence(0.1f);
  Synth::MixInto(bed, a, 0.05f, 2.0f);
  // The tone starts at 0.05 s and lasts 0.1 s, so it runs past the end of the 0.1 s bed, which has
  // to grow to 0.15 s. The gain of 2 lifts the tone's peak from 0.5 to 1.
  ASSERT_EQ(bed.size(), Synth::SampleCount(0.05f) + a.size());
  EXPECT_EQ(Synth::Peak(Samples(bed.begin(), bed.begin() + 2205)), 0.0f);
  EXPECT_NEAR(Synth::Peak(bed), 1.0f, 0.01f);
}

TEST(SynthTest, NonsenseDurationsMakeSafeSounds) {
  EXPECT_TRUE(Synth::Tone(Waveform::Sine, 440.0f, -1.0f).empty());
  EXPECT_TRUE(Synth::Silence(std::numeric_limits<float>::quiet_NaN()).empty());
  const Samples nan = Synth::Tone(Waveform::Sine, std::numeric_limits<float>::quiet_NaN(), 0.01f);
  EXPECT_EQ(Synth::Peak(nan), 0.0f);
  // Lengths are capped at kMaxSeconds, so an absurd duration cannot ask for an absurd amount of
  // memory.
  EXPECT_EQ(Synth::SampleCount(1e9f), Synth::SampleCount(Synth::kMaxSeconds));
}

// How the game's sounds are meant to be put together: a two-note coin chime.
TEST(SynthTest, ExampleCoinChime) {
  Samples low = Synth::Tone(Waveform::Square, Synth::NoteHz(14), 0.07f, 0.5f);   // B5
  Samples high = Synth::Tone(Waveform::Square, Synth::NoteHz(19), 0.25f, 0.5f);  // E6
  Synth::ApplyEnvelope(low, {0.002f, 0.02f, 0.8f, 0.01f});
  Synth::ApplyEnvelope(high, {0.002f, 0.05f, 0.5f, 0.15f});
  Samples chime = Synth::Concat({low, high});
  Synth::LowPass(chime, 6000.0f);  // takes the edge off the square waves
  // Comes after the filter, which changes the peak; the other way round, the finished chime would
  // not be sure to peak at 0.8.
  Synth::Normalize(chime, 0.8f);
  const auto clip = Synth::MakeClip("coin", std::move(chime));

  EXPECT_EQ(clip->name, "coin");
  EXPECT_NEAR(clip->length(), 0.32f, 0.001f);
  EXPECT_NEAR(Synth::Peak(clip->samples()), 0.8f, 1e-5f);
  EXPECT_NEAR(clip->samples().back(), 0.0f, 0.01f);
  EXPECT_NEAR(Synth::NoteHz(12), 880.0f, 1e-3f);
}

}  // namespace
}  // namespace sl
