/*
 * Builds sounds as plain vectors of mono floats that a caller makes, shapes, joins and at last
 * hands to MakeClip. Lengths and offsets given in seconds all go through SampleCount, so they are
 * rounded and capped alike. The makers return new vectors, the shaping helpers change theirs in
 * place, and nothing is kept between calls. Amplitudes and gains that are not finite count as 0,
 * so they cannot spread through a buffer.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace sl {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase in [0, 1) to a sample in [-1, 1].
float Oscillator(Waveform wave, double phase) {
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      if (phase < 0.25) return static_cast<float>(4.0 * phase);
      if (phase < 0.75) return static_cast<float>(2.0 - 4.0 * phase);
      return static_cast<float>(4.0 * phase - 4.0);
    case Waveform::Saw: {
      // The half-cycle shift moves the jump to mid-cycle, so the wave starts at 0: phase 0 gives 2
      // * 0.5 - 1 = 0. Phase 0.75 gives p = 1.25, which wraps to 0.25 and yields -0.5.
      const double p = phase + 0.5;
      return static_cast<float>(2.0 * (p - std::floor(p)) - 1.0);
    }
  }
  return 0.0f;
}

float Sane(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// A small xorshift generator of our own, so sound design never shifts the game's random
// sequence (and a seeded run stays the same whatever sounds are built).
class Noise {
 public:
  // A xorshift state of 0 stays 0 for ever, so a zero seed is swapped for a fixed non-zero one.
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, and 16777215 gives just under 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};
}  // namespace

size_t Synth::SampleCount(float seconds) {
  // The negated test also catches not-a-number, for which every ordered comparison is false.
  if (!(seconds > 0.0f)) return 0;
  if (seconds > kMaxSeconds) {
    Log::Warning("Synth: a sound of " + std::to_string(seconds) + " s is cut to " +
                 std::to_string(kMaxSeconds) + " s");
    seconds = kMaxSeconds;
  }
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

float Synth::NoteHz(float semitonesFromA4) {
  // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
  return 440.0f * std::exp2(semitonesFromA4 / 12.0f);
}

Synth::Samples Synth::Silence(float seconds) { return Samples(SampleCount(seconds), 0.0f); }

Synth::Samples Synth::Tone(Waveform wave, float hz, float seconds, float amplitude) {
  return Sweep(wave, hz, hz, seconds, amplitude, false);
}

Synth::Samples Synth::Sweep(Waveform wave, float fromHz, float toHz, float seconds,
                            float amplitude, bool exponential) {
  Samples out(SampleCount(seconds));
  const double f0 = Sane(fromHz, 0.0f);
  const double f1 = Sane(toHz, 0.0f);
  const float amp = Sane(amplitude, 0.0f);
  // The exponential path divides by f0 and raises the ratio to a power, so both ends must be above
  // 0.
  const bool expo = exponential && f0 > 0.0 && f1 > 0.0;
  const double n = static_cast<double>(out.size());
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = amp * Oscillator(wave, phase);
    const double t = static_cast<double>(i) / n;
    // Halfway from 200 to 800 Hz, the exponential path gives 200 * 4^0.5 = 400 Hz and the linear
    // one 500 Hz.
    const double hz = expo ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t;
    // Adding up the phase step by step lets the frequency change without a jump in the wave.
    // Taking off the floor wraps it back to the single cycle Oscillator expects, also for a
    // negative frequency: -0.25 becomes 0.75.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Samples Synth::WhiteNoise(float seconds, float amplitude, uint32_t seed) {
  Samples out(SampleCount(seconds));
  Noise noise(seed);
  const float amp = Sane(amplitude, 0.0f);
  for (float& s : out) s = amp * noise.Next();
  return out;
}

Synth::Samples Synth::PinkNoise(float seconds, float amplitude, uint32_t seed) {
  Samples out(SampleCount(seconds));
  Noise noise(seed);
  // Three leaky integrators at spread-out corners approximate the -3 dB per octave slope.
  float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
  for (float& s : out) {
    const float white = noise.Next();
    b0 = 0.99765f * b0 + white * 0.0990460f;
    b1 = 0.96300f * b1 + white * 0.2965164f;
    b2 = 0.57000f * b2 + white * 1.0526913f;
    s = b0 + b1 + b2 + white * 0.1848f;
  }
  // The filtered sum has no handy range of its own, so the amplitude is set by scaling the loudest
  // sample to it.
  Normalize(out, Sane(amplitude, 0.0f));
  return out;
}

void Synth::ApplyEnvelope(Samples& samples, const Adsr& envelope) {
  const size_t n = samples.size();
  if (n == 0) return;
  double a = static_cast<double>(SampleCount(envelope.attack));
  double d = static_cast<double>(SampleCount(envelope.decay));
  double r = static_cast<double>(SampleCount(envelope.release));
  const double sustain = std::clamp(Sane(envelope.sustain, 0.0f), 0.0f, 1.0f);
  const double total = a + d + r;
  // Example: stages of 100, 50 and 50 samples over a sound of 100 shrink by 0.5 to 50, 25 and 25,
  // which leaves no stretch at the sustain level.
  if (total > static_cast<double>(n)) {
    const double shrink = static_cast<double>(n) / total;
    a *= shrink;
    d *= shrink;
    r *= shrink;
  }
  // With n = 10 and r = 4 the release covers samples 6 to 9, at 3/3, 2/3, 1/3 and 0 of the sustain
  // level. The lower bound of 1 on the divisor covers a release of a single sample.
  const double releaseStart = static_cast<double>(n) - r;
  for (size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i);
    double level;
    // An attack or decay of length 0 never enters its branch, so neither division meets a zero.
    if (x < a) {
      level = x / a;
    } else if (x < a + d) {
      level = 1.0 - (1.0 - sustain) * (x - a) / d;
    } else if (x < releaseStart) {
      level = sustain;
    } else {
      // Reaches exactly 0 on the last sample, so the sound never ends on a click.
      level = sustain * (static_cast<double>(n - 1) - x) / std::max(1.0, r - 1.0);
      level = std::clamp(level, 0.0, sustain);
    }
    samples[i] = static_cast<float>(samples[i] * level);
  }
}

void Synth::LowPass(Samples& samples, float cutoffHz) {
  // A cutoff at or above half the sample rate leaves the samples as they are, and so does one that
  // is not finite.
  if (!std::isfinite(cutoffHz) || cutoffHz >= kSampleRate * 0.5f) return;
  if (cutoffHz <= 0.0f) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    return;
  }
  // The share of the gap between output and input that closes per sample: close to 0 for a low
  // cutoff, about 0.957 just under half the sample rate.
  const float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate);
  float y = 0.0f;
  for (float& s : samples) {
    y += alpha * (s - y);
    s = y;
  }
}

void Synth::Gain(Samples& samples, float gain) {
  const float g = Sane(gain, 0.0f);
  for (float& s : samples) s *= g;
}

float Synth::Peak(const Samples& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Synth::Normalize(Samples& samples, float peak) {
  const float current = Peak(samples);
  if (current > 0.0f) Gain(samples, Sane(peak, 0.0f) / current);
}

void Synth::MixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
  // A negative time counts as 0, so src is then mixed in whole from the start.
  const size_t offset = SampleCount(atSeconds);
  // Example: 50 samples placed at offset 80 in a dst of 100 grow it to 130, and the new 30 start
  // from silence.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  const float g = Sane(gain, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * g;
}

Synth::Samples Synth::Concat(const std::vector<Samples>& parts) {
  Samples out;
  size_t total = 0;
  for (auto& p : parts) total += p.size();
  out.reserve(total);
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::shared_ptr<AudioClip> Synth::MakeClip(std::string name, Samples samples) {
  return AudioClip::Create(std::move(name), std::move(samples));
}

}  // namespace sl
