#pragma once
// A sound on an object: the clip and how to play it. Removing or deactivating the object
// stops it. The automation protocol can call Play, Stop, Pause, UnPause and isPlaying.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace sl {

class AudioSource : public Component {
  SL_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  /// A copy (an instanced template) has the same settings and is not playing.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate
  /// The volume it follows besides its own (music or effects); read when it starts.
  AudioGroup group = AudioGroup::Effects;
  /// Plays when the source wakes, and again each time its object is re-activated.
  bool playOnAwake = false;

  void Reflect(FieldVisitor& v) override;

  /// Plays the clip from its start; a sound already playing starts over.
  void Play();
  void Stop();
  /// Holds the sound where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// False while paused and once a one-shot has played out.
  bool isPlaying() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  ~AudioSource() override;

 private:
  AudioVoice voice_;
  float sentVolume_ = 1.0f;
  float sentPitch_ = 1.0f;
  bool warnedNoClip_ = false;  // one log line per source, not one per coin
  bool warnedInactive_ = false;
};

}  // namespace sl
