#pragma once
// Building blocks for sounds made in code: oscillators, glides, noise, envelopes, a filter
// and ways to put pieces together. Everything works on mono samples at the mixer's rate.
//
//   auto ding = Synth::Tone(Waveform::Sine, 1320, 0.15f, 0.6f);
//   Synth::ApplyEnvelope(ding, {0.002f, 0.04f, 0.3f, 0.08f});
//   auto coin = Synth::MakeClip("coin", Synth::Concat({blip, ding}));
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sl {

enum class Waveform { Sine, Square, Triangle, Saw };

/// Attack, decay and release in seconds; sustain is a level 0..1.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

class Synth {
 public:
  using Samples = std::vector<float>;
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  /// Longest sound the helpers make; longer requests are cut here, with a log line.
  static constexpr float kMaxSeconds = 120.0f;

  /// Samples in `seconds` (0 for negative or not-a-number).
  static size_t SampleCount(float seconds);
  /// Frequency of the note `semitones` above (or below) concert A, 440 Hz.
  static float NoteHz(float semitonesFromA4);

  static Samples Silence(float seconds);
  /// Starts at phase 0 (sine, triangle and saw start at 0, square at +amplitude).
  static Samples Tone(Waveform wave, float hz, float seconds, float amplitude = 1.0f);
  /// A glide without clicks from `fromHz` to `toHz`. Exponential glides move by equal
  /// musical steps per second (both ends must be positive, else the glide is linear).
  static Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds,
                       float amplitude = 1.0f, bool exponential = false);
  /// The same seed gives the same noise; the game's shared random source is untouched.
  static Samples WhiteNoise(float seconds, float amplitude = 1.0f, uint32_t seed = 1);
  /// Noise with more low than high energy (softer: wind, rumble, engines).
  static Samples PinkNoise(float seconds, float amplitude = 1.0f, uint32_t seed = 1);

  /// Shapes the whole sound: rises from 0, falls to sustain, and releases to 0 at the last
  /// sample. A sound shorter than attack + decay + release shrinks the three alike.
  static void ApplyEnvelope(Samples& samples, const Adsr& envelope);
  /// One-pole low-pass: dulls what lies above `cutoffHz`.
  static void LowPass(Samples& samples, float cutoffHz);
  static void Gain(Samples& samples, float gain);
  /// Scales so the loudest sample reaches `peak` (silence stays silence).
  static void Normalize(Samples& samples, float peak = 1.0f);
  static float Peak(const Samples& samples);

  /// Adds `src` into `dst` starting at `atSeconds`, growing `dst` as needed.
  static void MixInto(Samples& dst, const Samples& src, float atSeconds = 0.0f, float gain = 1.0f);
  /// The parts one after another.
  static Samples Concat(const std::vector<Samples>& parts);

  static std::shared_ptr<AudioClip> MakeClip(std::string name, Samples samples);
};

}  // namespace sl
