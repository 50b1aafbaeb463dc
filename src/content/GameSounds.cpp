#include "content/GameSounds.h"

#include <array>
#include <utility>

#include "platform/audio/Synth.h"
#include "platform/core/Resources.h"

namespace starlift {

namespace {

using sl::Adsr;
using sl::Synth;
using sl::Waveform;
using Samples = Synth::Samples;

// Pitch is in semitones from A4, so 12 is one octave up, A5. The envelope is applied to the
// finished tone and so shapes the whole length, given in seconds.
Samples Note(Waveform wave, float semitones, float seconds, float amplitude, const Adsr& shape) {
  Samples note = Synth::Tone(wave, Synth::NoteHz(semitones), seconds, amplitude);
  Synth::ApplyEnvelope(note, shape);
  return note;
}

// One chord per bar of the loop: four tones for the arpeggio (semitones from A4) and the
// bass root two octaves down. Am - F - C - G.
struct Chord {
  std::array<float, 4> tones;
  float bass;
};
// C is voiced from its fifth rather than its root, so its lowest and highest tones, -2 and 10,
// carry over into G and the pattern does not leap between bars.
constexpr std::array<Chord, 4> kProgression{{
    {{0, 3, 7, 12}, -24},
    {{-4, 0, 3, 8}, -28},
    {{-2, 3, 7, 10}, -21},
    {{-2, 2, 5, 10}, -26},
}};
// These are indices into Chord::tones, not pitches, so they must stay within 0 to 3. Over the Am
// bar they play 0, 3, 7, 12, 7, 3, 7, 3.
constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};

}  // namespace

std::shared_ptr<sl::AudioClip> GameSounds::MakeCoin() {
  const Adsr blip{0.002f, 0.03f, 0.6f, 0.02f};
  const Adsr ring{0.002f, 0.08f, 0.35f, 0.12f};
  Samples coin = Note(Waveform::Square, 14, 0.07f, 0.35f, blip);                // B5
  // Starts at 0.07 seconds, exactly when the first note ends, so the two pitches follow each other
  // without overlapping.
  Synth::MixInto(coin, Note(Waveform::Square, 19, 0.26f, 0.35f, ring), 0.07f);  // E6
  Synth::MixInto(coin, Note(Waveform::Sine, 31, 0.26f, 0.25f, ring), 0.07f);    // E7 shimmer
  Synth::LowPass(coin, 6000.0f);
  Synth::Normalize(coin, 0.7f);
  return Synth::MakeClip("coin", std::move(coin));
}

std::shared_ptr<sl::AudioClip> GameSounds::MakeResource() {
  Samples rise = Synth::Sweep(Waveform::Sine, 520.0f, 1560.0f, 0.22f, 0.5f, true);
  Synth::ApplyEnvelope(rise, {0.005f, 0.05f, 0.8f, 0.05f});
  const Adsr bell{0.003f, 0.1f, 0.3f, 0.2f};
  // The pitches come out as 15, 19 and 22 semitones: the last step loses one, giving the 4 and 3
  // of a major triad. They start at 0.08, 0.15 and 0.22 seconds, the last as the glide ends.
  for (int i = 0; i < 3; ++i)  // a rising major triad of bells over the glide
    Synth::MixInto(rise,
                   Note(Waveform::Triangle, 15.0f + 4.0f * i - (i == 2 ? 1.0f : 0.0f), 0.35f, 0.35f, bell),
                   0.08f + 0.07f * i);
  Synth::Normalize(rise, 0.65f);
  return Synth::MakeClip("resource", std::move(rise));
}

std::shared_ptr<sl::AudioClip> GameSounds::MakeJump() {
  Samples whoosh = Synth::Sweep(Waveform::Saw, 110.0f, 1800.0f, 0.7f, 0.35f, true);
  Synth::LowPass(whoosh, 2200.0f);
  Samples air = Synth::PinkNoise(0.7f, 0.6f, 7);
  // The noise swells in over 0.25 seconds, behind the sweep; the envelope after the mix then
  // shapes both together.
  Synth::ApplyEnvelope(air, {0.25f, 0.2f, 0.6f, 0.25f});
  Synth::MixInto(whoosh, air);
  Synth::ApplyEnvelope(whoosh, {0.05f, 0.2f, 0.7f, 0.3f});
  Synth::Normalize(whoosh, 0.7f);
  return Synth::MakeClip("jump", std::move(whoosh));
}

// Three layers: a filtered noise blast with a near instant attack, a darker rumble below it, and a
// sine falling from 90 to 28 Hz for the thump. Normalising comes last because the sum of the
// layers can be louder than any one of them.
std::shared_ptr<sl::AudioClip> GameSounds::MakeCrash() {
  Samples blast = Synth::WhiteNoise(1.4f, 0.8f, 3);
  Synth::LowPass(blast, 1400.0f);
  Synth::ApplyEnvelope(blast, {0.003f, 0.25f, 0.35f, 1.0f});
  Samples rumble = Synth::PinkNoise(1.4f, 0.9f, 11);
  Synth::LowPass(rumble, 300.0f);
  Synth::ApplyEnvelope(rumble, {0.01f, 0.4f, 0.5f, 0.9f});
  Synth::MixInto(blast, rumble);
  Samples thump = Synth::Sweep(Waveform::Sine, 90.0f, 28.0f, 0.6f, 1.0f, true);
  Synth::ApplyEnvelope(thump, {0.002f, 0.2f, 0.4f, 0.35f});
  Synth::MixInto(blast, thump);
  Synth::Normalize(blast, 0.85f);
  return Synth::MakeClip("crash", std::move(blast));
}

std::shared_ptr<sl::AudioClip> GameSounds::MakeLoop() {
  // Four bars share the loop, one per chord, and each holds eight eighths. All other times derive
  // from these two, so changing kLoopSeconds changes the tempo, though the drum sounds keep their
  // length.
  constexpr float kBar = kLoopSeconds / 4.0f;
  constexpr float kEighth = kBar / 8.0f;
  const Adsr pluck{0.004f, 0.12f, 0.25f, 0.08f};
  const Adsr bassShape{0.01f, 0.2f, 0.6f, 0.15f};
  const Adsr padShape{0.4f, 0.3f, 0.7f, 0.5f};
  const Adsr kickShape{0.001f, 0.08f, 0.3f, 0.06f};
  const Adsr hatShape{0.001f, 0.015f, 0.2f, 0.02f};

  // The kick, each bar's bass note and its four arpeggio notes come back again and
  // again: each is made once and mixed in wherever it plays.
  Samples kick = Synth::Sweep(Waveform::Sine, 130.0f, 42.0f, 0.16f, 0.6f, true);
  Synth::ApplyEnvelope(kick, kickShape);
  Samples music = Synth::Silence(kLoopSeconds);
  for (size_t bar = 0; bar < kProgression.size(); ++bar) {
    const Chord& chord = kProgression[bar];
    const float start = kBar * static_cast<float>(bar);
    std::array<Samples, 4> notes;
    for (size_t tone = 0; tone < notes.size(); ++tone)
      notes[tone] = Note(Waveform::Triangle, chord.tones[tone], kEighth * 0.95f, 0.22f, pluck);
    for (size_t i = 0; i < kArpeggio.size(); ++i)
      Synth::MixInto(music, notes[static_cast<size_t>(kArpeggio[i])], start + kEighth * static_cast<float>(i));
    // Just under half a bar long, so the first bass note ends before the second starts at the half
    // bar.
    const Samples bass = Note(Waveform::Triangle, chord.bass, kBar * 0.48f, 0.45f, bassShape);
    for (int half = 0; half < 2; ++half)
      Synth::MixInto(music, bass, start + kBar * 0.5f * static_cast<float>(half));
    for (int tone : {0, 2}) {  // a soft pad of two chord tones an octave under the arpeggio
      Samples pad = Note(Waveform::Triangle, chord.tones[tone] - 12.0f, kBar, 0.1f, padShape);
      Synth::LowPass(pad, 700.0f);
      Synth::MixInto(music, pad, start);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const float at = start + kBar * 0.25f * static_cast<float>(beat);
      // The kick falls on the first and third beats; the hat plays in every beat, an eighth late,
      // and so lands between the beats.
      if (beat % 2 == 0) Synth::MixInto(music, kick, at);
      // The last argument runs from 1 to 16 over the loop, a different number for each hat.
      Samples hat = Synth::WhiteNoise(0.05f, 0.08f, static_cast<uint32_t>(bar * 4 + beat + 1));
      Synth::ApplyEnvelope(hat, hatShape);
      Synth::MixInto(music, hat, at + kEighth);
    }
  }
  // Every note ends inside its bar; cut what the mixing grew so the loop closes seamlessly.
  music.resize(Synth::SampleCount(kLoopSeconds));
  // Done after the cut, so the level is set by the samples that are really kept.
  Synth::Normalize(music, 0.6f);
  return Synth::MakeClip("loop", std::move(music));
}

// The second note is an octave higher and ends 0.02 seconds sooner, which gives the tap a brighter
// start. The amplitudes add up to 0.7 at most, so no normalising is needed.
std::shared_ptr<sl::AudioClip> GameSounds::MakeTap() {
  Samples tap = Note(Waveform::Sine, 12, 0.06f, 0.5f, {0.001f, 0.02f, 0.3f, 0.03f});
  Synth::MixInto(tap, Note(Waveform::Triangle, 24, 0.04f, 0.2f, {0.001f, 0.01f, 0.2f, 0.02f}));
  return Synth::MakeClip("tap", std::move(tap));
}

std::shared_ptr<sl::AudioClip> GameSounds::MakeLowFuel() {
  const Adsr soft{0.01f, 0.06f, 0.5f, 0.08f};
  Samples beep = Note(Waveform::Sine, 7, 0.12f, 0.4f, soft);
  Synth::MixInto(beep, Note(Waveform::Sine, 3, 0.16f, 0.4f, soft), 0.16f);
  Synth::Normalize(beep, 0.45f);
  return Synth::MakeClip("lowfuel", std::move(beep));
}

void GameSounds::Register() {
  // Registered in this order at once; each is synthesised when first played, else one a
  // frame after the menu's first picture (the loop takes longest).
  using Make = std::shared_ptr<sl::AudioClip> (*)();
  const std::array<std::pair<const char*, Make>, 7> sounds{{{kCoin, &MakeCoin},
                                                            {kResource, &MakeResource},
                                                            {kJump, &MakeJump},
                                                            {kCrash, &MakeCrash},
                                                            {kLoop, &MakeLoop},
                                                            {kTap, &MakeTap},
                                                            {kLowFuel, &MakeLowFuel}}};
  for (const auto& [path, make] : sounds) RegisterSound(path, make);
}

void GameSounds::RegisterSound(const std::string& path, std::shared_ptr<sl::AudioClip> (*make)()) {
  // The clip's name is the last part of its path ("Sounds/coin": "coin").
  auto clip = sl::AudioClip::Later(path.substr(path.rfind('/') + 1), make);
  sl::Resources::RegisterAsset(path, clip);
  sl::Resources::RegisterLater({}, [clip] { clip->MakeNow(); });
}

// The cast gives null when the asset found is not an audio clip, so a wrong path shows up as a
// null clip and not as an error here.
std::shared_ptr<sl::AudioClip> GameSounds::Clip(const std::string& path) {
  return std::dynamic_pointer_cast<sl::AudioClip>(sl::Resources::LoadAsset(path));
}

}  // namespace starlift
