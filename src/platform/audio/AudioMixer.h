#pragma once
// Sums the playing voices into the output, through a soft limiter that keeps it inside
// [-1, 1].
//
// Two threads use a mixer: the game thread starts and steers voices, the audio thread (the
// sound card's callback) renders them. They share only two short lists behind one mutex:
// commands going to the audio thread and ended voices coming back, so the game learns when
// a one-shot has played out and the last reference to a clip is dropped on the game thread.
// A silent device has no audio thread: it calls Advance from the game thread instead.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/SoftLimiter.h"

namespace sl {

struct VoiceSettings {
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate; 2 is an octave up and twice as fast
  AudioGroup group = AudioGroup::Effects;
};

class AudioMixer {
 public:
  /// 0 names no voice.
  using VoiceId = uint64_t;
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr int kDefaultVoices = 16;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 8.0f;

  explicit AudioMixer(int maxVoices = kDefaultVoices);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Game thread.
  /// Starts the clip from its first sample. When every voice is busy the oldest one-shot
  /// gives way (the oldest loop only when all of them loop, so music outlives bursts of
  /// effects). Returns 0 for a missing or empty clip.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void Stop(VoiceId id);
  void SetPaused(VoiceId id, bool paused);
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  /// From Play until the voice is stopped, taken by a newer one or, for a one-shot, has
  /// played out (as far as the audio thread has rendered). False while paused.
  bool IsPlaying(VoiceId id);
  bool IsPaused(VoiceId id);
  /// Stops every voice.
  void StopAll();
  /// The output level of every voice of the group, 0..1 (1 at first), playing ones
  /// included. The change glides over one rendered block, so it never clicks.
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groupVolume_[static_cast<int>(group)]; }
  int maxVoices() const { return maxVoices_; }

  // Audio thread.
  /// Writes `frames` frames of `channels` interleaved samples (the mono mix on each).
  void Render(float* out, int frames, int channels);
  /// Moves the voices on by `frames` without mixing (a device nobody listens to).
  void Advance(int64_t frames);
  /// Voices the audio side holds right now (tests).
  int activeVoices() const { return static_cast<int>(voices_.size()); }

 private:
  enum class CommandKind : uint8_t { Play, Stop, Pause, Resume, Volume, Pitch, GroupVolume };
  struct Command {
    CommandKind kind;
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    float value = 0.0f;
  };
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in samples of the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    AudioGroup group = AudioGroup::Effects;
  };
  struct Ended {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;  // released on the game thread
  };
  struct GameView {
    bool paused = false;
  };

  void Send(Command command);
  void CollectEnded();
  // Audio side.
  void TakeCommands();
  void Apply(Command& command);
  void StartVoice(Command& command);
  void EndVoice(size_t index);
  void PublishEnded();
  Voice* FindVoice(VoiceId id);
  /// Adds one voice into mix_, returns false once a one-shot has played out.
  bool MixVoice(Voice& voice, int frames);
  bool AdvanceVoice(Voice& voice, int64_t frames);

  const int maxVoices_;

  // Game thread only.
  VoiceId nextId_ = 1;
  float groupVolume_[kAudioGroupCount] = {1.0f, 1.0f};
  std::unordered_map<VoiceId, GameView> live_;
  std::vector<Ended> collected_;

  // Shared, behind mutex_.
  std::mutex mutex_;
  std::vector<Command> pending_;
  std::vector<Ended> ended_;

  // Audio thread only.
  std::vector<Command> applying_;
  std::vector<Voice> voices_;  // oldest first
  std::vector<Ended> endedHere_;
  std::vector<float> mix_;
  // Each group's level at the start of the block being rendered, and where it goes by its end.
  float groupFrom_[kAudioGroupCount] = {1.0f, 1.0f};
  float groupTo_[kAudioGroupCount] = {1.0f, 1.0f};
  SoftLimiter limiter_;
};

}  // namespace sl
