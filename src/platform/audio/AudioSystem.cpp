#include "platform/audio/AudioSystem.h"

#include <deque>

#include "platform/audio/AudioUnlock.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
struct State {
  std::shared_ptr<AudioDevice> device;
  std::deque<std::string> played;
  float groupVolume[kAudioGroupCount] = {1.0f, 1.0f};
};
// Never destroyed: sources may stop their sounds while other statics are torn down at exit.
State& state() {
  static State* s = new State();
  return *s;
}

void Replace(std::shared_ptr<AudioDevice> device) {
  State& s = state();
  if (s.device) s.device->mixer().StopAll();
  s.device = std::move(device);
  // A new device keeps the player's levels.
  if (s.device)
    for (int g = 0; g < kAudioGroupCount; ++g)
      s.device->mixer().SetGroupVolume(static_cast<AudioGroup>(g), s.groupVolume[g]);
}
}  // namespace

void AudioSystem::Open(Mode mode) {
  Replace(nullptr);  // a sound card is opened once at a time
  if (mode == Mode::Silent) {
    Log::Info("Audio: silent (headless)");
    Replace(std::make_shared<SilentAudioDevice>());
    return;
  }
  // At once on the desktop; in a browser at the first touch (until then sounds go to the
  // silent device that device() makes, which the card then replaces).
  AudioUnlock::WhenAllowed([] {
    std::string whyNot;
    if (std::shared_ptr<AudioDevice> card = SdlAudioDevice::Open(whyNot)) {
      Replace(std::move(card));
      return;
    }
    Log::Warning("No audio device (" + whyNot + "); the game plays silently");
    Replace(std::make_shared<SilentAudioDevice>());
  });
}

void AudioSystem::Use(std::shared_ptr<AudioDevice> device) { Replace(std::move(device)); }

void AudioSystem::Close() { Replace(nullptr); }

AudioDevice& AudioSystem::device() {
  State& s = state();
  if (!s.device) Replace(std::make_shared<SilentAudioDevice>());
  return *s.device;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  const int index = static_cast<int>(group);
  if (index < 0 || index >= kAudioGroupCount) return;
  AudioMixer& mixer = device().mixer();
  mixer.SetGroupVolume(group, volume);
  state().groupVolume[index] = mixer.groupVolume(group);  // as the mixer took it (clamped)
}

float AudioSystem::GroupVolume(AudioGroup group) {
  const int index = static_cast<int>(group);
  return index >= 0 && index < kAudioGroupCount ? state().groupVolume[index] : 0.0f;
}

AudioVoice AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (clip == nullptr) return {};
  clip->MakeNow();  // here, not on the audio thread
  AudioDevice& current = device();
  State& s = state();
  current.Sync();
  const std::string name = clip->name;
  const AudioMixer::VoiceId id = current.mixer().Play(std::move(clip), settings);
  if (id == 0) return {};  // an empty clip: nothing was heard
  s.played.push_back(name);
  if (s.played.size() > kMaxRecorded) s.played.pop_front();
  return AudioVoice(s.device, id);
}

std::vector<std::string> AudioSystem::TakePlayedNames() {
  State& s = state();
  std::vector<std::string> out(s.played.begin(), s.played.end());
  s.played.clear();
  return out;
}

}  // namespace sl

