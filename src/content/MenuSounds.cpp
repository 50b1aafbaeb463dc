/*
 * Synthesizes the menus' purchase and refusal sounds and hands out audio sources that play clips
 * by path. Register stores the maker functions with GameSounds, and Attach calls it when a path
 * has no clip yet.
 */
#include "content/MenuSounds.h"

#include "content/GameSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"

namespace starlift {

namespace {

using sl::Synth;
using sl::Waveform;
using Samples = Synth::Samples;

// An envelope shapes the raw tone, so that the note does not start and stop abruptly.
Samples Note(Waveform wave, float semitones, float seconds, float amplitude, const sl::Adsr& shape) {
  Samples note = Synth::Tone(wave, Synth::NoteHz(semitones), seconds, amplitude);
  Synth::ApplyEnvelope(note, shape);
  return note;
}

}  // namespace

std::shared_ptr<sl::AudioClip> MenuSounds::MakeBuy() {
  // A quick rising major arpeggio ending on a held, shimmering octave.
  const sl::Adsr pluck{0.002f, 0.05f, 0.5f, 0.05f};
  Samples buy = Synth::Silence(0.55f);
  const float steps[] = {3.0f, 7.0f, 10.0f, 15.0f};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    Synth::MixInto(buy, Note(Waveform::Triangle, steps[i], i == 3 ? 0.4f : 0.1f, 0.45f, pluck),
                   0.06f * i);
  // At 27 semitones this is an octave above the last step's 15, and it enters together with that
  // step, at 0.06 * 3 = 0.18 seconds.
  Synth::MixInto(buy, Note(Waveform::Sine, 27.0f, 0.35f, 0.2f, {0.01f, 0.1f, 0.4f, 0.2f}), 0.18f);
  Synth::Normalize(buy, 0.7f);
  return Synth::MakeClip("buy", std::move(buy));
}

std::shared_ptr<sl::AudioClip> MenuSounds::MakeFail() {
  // Two low, soft square buzzes falling a semitone: "not yet".
  const sl::Adsr buzz{0.004f, 0.04f, 0.7f, 0.05f};
  Samples fail = Note(Waveform::Square, -17.0f, 0.12f, 0.35f, buzz);
  Synth::MixInto(fail, Note(Waveform::Square, -18.0f, 0.2f, 0.35f, buzz), 0.15f);
  Synth::LowPass(fail, 1400.0f);
  Synth::Normalize(fail, 0.6f);
  return Synth::MakeClip("fail", std::move(fail));
}

void MenuSounds::Register() {
  GameSounds::RegisterSound(kBuy, &MakeBuy);
  GameSounds::RegisterSound(kFail, &MakeFail);
  // A tap that is already registered is kept.
  if (!GameSounds::Clip(GameSounds::kTap)) GameSounds::RegisterSound(GameSounds::kTap, &GameSounds::MakeTap);
}

sl::AudioSource& MenuSounds::Attach(sl::GameObject& host, const std::string& path) {
  // Register covers buy, fail and tap; a clip under another path has to be registered elsewhere.
  if (!GameSounds::Clip(path)) Register();
  auto& source = host.AddComponent<sl::AudioSource>();
  source.clip = GameSounds::Clip(path);
  return source;
}

}  // namespace starlift
