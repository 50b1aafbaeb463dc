/*
 * Ties one mixer voice to a component's life. Play replaces the voice with a new one from
 * AudioSystem, Update forwards later volume and pitch changes to it, and disabling or destroying
 * the component stops it. The sent values remember what the voice was last given, so unchanged
 * settings cost no commands.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"

namespace sl {

namespace {
// Initializing this constant runs the registrations during static initialization; the value itself
// is not read.
[[maybe_unused]] const bool registered = [] {
  Operations::Register<AudioSource>("Play", &AudioSource::Play);
  Operations::Register<AudioSource>("Stop", &AudioSource::Stop);
  Operations::Register<AudioSource>("Pause", &AudioSource::Pause);
  Operations::Register<AudioSource>("UnPause", &AudioSource::UnPause);
  Operations::RegisterFn(AudioSource::kTypeName, "isPlaying",
                         [](Component& c, const Operations::Json&) {
                           return Operations::Json(static_cast<AudioSource&>(c).isPlaying());
                         });
  return true;
}();
}  // namespace

// The voice, the sent values and the warning flags are left at their defaults, so a copy cannot
// stop the original's sound and warns on its own.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      group(other.group),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() { voice_.Stop(); }

void AudioSource::Reflect(FieldVisitor& v) {
  SL_ASSET(clip);
  SL_FIELD(loop);
  SL_FIELD(volume);
  SL_FIELD(pitch);
  // The enum passes through a plain number, and any value other than Music's, such as 7, ends up
  // as Effects.
  uint8_t groupNumber = static_cast<uint8_t>(group);
  v.Visit("group", groupNumber);  // 0 effects, 1 music
  group = groupNumber == static_cast<uint8_t>(AudioGroup::Music) ? AudioGroup::Music : AudioGroup::Effects;
  SL_FIELD(playOnAwake);
}

void AudioSource::Play() {
  // Stopped before the checks, so a Play that is refused still ends the earlier sound.
  voice_.Stop();
  if (!isActiveAndEnabled() || scene().dormant()) {
    if (!warnedInactive_)
      Log::Warning("AudioSource on \"" + gameObject().name + "\" cannot play while inactive");
    warnedInactive_ = true;
    return;
  }
  if (clip == nullptr) {
    if (!warnedNoClip_) Log::Warning("AudioSource on \"" + gameObject().name + "\" has no clip");
    warnedNoClip_ = true;
    return;
  }
  // Recorded at the start so that the next Update does not send the same values again.
  sentVolume_ = volume;
  sentPitch_ = pitch;
  voice_ = AudioSystem::Play(clip, VoiceSettings{loop, volume, pitch, group});
}

void AudioSource::Stop() { voice_.Stop(); }

void AudioSource::Pause() { voice_.SetPaused(true); }

void AudioSource::UnPause() { voice_.SetPaused(false); }

bool AudioSource::isPlaying() const { return voice_.isPlaying(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // Volume and pitch may be changed by the game while the sound plays.
  if (volume == sentVolume_ && pitch == sentPitch_) return;
  sentVolume_ = volume;
  sentPitch_ = pitch;
  voice_.SetVolume(volume);
  voice_.SetPitch(pitch);
}

void AudioSource::OnDisable() { voice_.Stop(); }

}  // namespace sl
