/*
 * Carries voice changes from the game thread to the audio side as queued commands, and ended
 * voices back the other way. Play, Stop and the setters check or update live_ and queue a command;
 * Render or Advance applies the queue in order, moves the voices on and then publishes those that
 * ended. CollectEnded later removes these from live_. So live_ can briefly hold a voice the audio
 * side has already ended, and a command for it is dropped there.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
// The finite check comes first because a NaN fails both of clamp's comparisons and would pass
// through it.
float SaneVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float SanePitch(float p) {
  return std::isfinite(p) ? std::clamp(p, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
}
}  // namespace

AudioMixer::AudioMixer(int maxVoices) : maxVoices_(std::max(1, maxVoices)) {
  // StartVoice never lets voices_ grow past maxVoices_, so adding a voice does not allocate on the
  // audio thread.
  voices_.reserve(static_cast<size_t>(maxVoices_));
  endedHere_.reserve(static_cast<size_t>(maxVoices_) * 2);
}

// ---- game thread ----

void AudioMixer::Send(Command command) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(command));
}

void AudioMixer::CollectEnded() {
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short: the map work and the release of clips happen after it is
    // dropped.
    collected_.swap(ended_);
  }
  for (const Ended& e : collected_) live_.erase(e.id);
  collected_.clear();  // the clips' last references may go here, off the audio thread
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip,
                                     const VoiceSettings& settings) {
  if (clip == nullptr || clip->sampleCount() == 0) return 0;
  CollectEnded();
  const VoiceId id = nextId_++;
  // Entered before the command is sent, so IsPlaying is true at once, even if no block has been
  // rendered yet.
  live_[id] = GameView{};
  Command c{CommandKind::Play, id, std::move(clip), settings};
  c.settings.volume = SaneVolume(settings.volume);
  c.settings.pitch = SanePitch(settings.pitch);
  Send(std::move(c));
  return id;
}

void AudioMixer::Stop(VoiceId id) {
  // A second Stop, or one for id 0, finds nothing to erase and queues nothing.
  if (live_.erase(id) == 0) return;
  Send(Command{CommandKind::Stop, id});
}

void AudioMixer::StopAll() {
  CollectEnded();
  // The ids are copied first because Stop erases from live_, which would invalidate the iterator
  // of a loop over it.
  std::vector<VoiceId> ids;
  for (auto& [id, view] : live_) ids.push_back(id);
  for (VoiceId id : ids) Stop(id);
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  auto it = live_.find(id);
  if (it == live_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Send(Command{paused ? CommandKind::Pause : CommandKind::Resume, id});
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  if (!live_.contains(id)) return;
  Command c{CommandKind::Volume, id};
  c.value = SaneVolume(volume);
  Send(std::move(c));
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  if (!live_.contains(id)) return;
  Command c{CommandKind::Pitch, id};
  c.value = SanePitch(pitch);
  Send(std::move(c));
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
  const int index = static_cast<int>(group);
  if (index < 0 || index >= kAudioGroupCount) return;
  groupVolume_[index] = SaneVolume(volume);
  Command c{CommandKind::GroupVolume};
  c.settings.group = group;
  c.value = groupVolume_[index];
  Send(std::move(c));
}

bool AudioMixer::IsPlaying(VoiceId id) {
  CollectEnded();
  auto it = live_.find(id);
  return it != live_.end() && !it->second.paused;
}

bool AudioMixer::IsPaused(VoiceId id) {
  CollectEnded();
  auto it = live_.find(id);
  return it != live_.end() && it->second.paused;
}

// ---- audio thread ----

void AudioMixer::TakeCommands() {
  {
    std::lock_guard lock(mutex_);
    // The game thread waits at most for a swap, not for the commands to be applied.
    applying_.swap(pending_);
  }
  for (Command& c : applying_) Apply(c);
  applying_.clear();
}

void AudioMixer::PublishEnded() {
  if (endedHere_.empty()) return;
  std::lock_guard lock(mutex_);
  for (Ended& e : endedHere_) ended_.push_back(std::move(e));
  endedHere_.clear();
}

AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::EndVoice(size_t index) {
  // The clip moves along with the id, so its reference is not released on the audio thread.
  endedHere_.push_back(Ended{voices_[index].id, std::move(voices_[index].clip)});
  // Erasing in place keeps the oldest voice first, the order StartVoice relies on to pick its
  // victim.
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioMixer::StartVoice(Command& c) {
  if (voices_.size() >= static_cast<size_t>(maxVoices_)) {
    // With a full list of loop, one-shot A, one-shot B, the search stops at A and the loop plays
    // on.
    auto victim =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (victim == voices_.end()) victim = voices_.begin();
    EndVoice(static_cast<size_t>(victim - voices_.begin()));
  }
  Voice v;
  v.id = c.id;
  v.clip = std::move(c.clip);
  v.volume = c.settings.volume;
  v.pitch = c.settings.pitch;
  v.loop = c.settings.loop;
  v.group = static_cast<int>(c.settings.group) < kAudioGroupCount ? c.settings.group : AudioGroup::Effects;
  voices_.push_back(std::move(v));
}

void AudioMixer::Apply(Command& c) {
  if (c.kind == CommandKind::Play) {
    StartVoice(c);
    return;
  }
  if (c.kind == CommandKind::GroupVolume) {
    // Only the target changes here; the next Render glides from groupFrom_ to it.
    groupTo_[static_cast<int>(c.settings.group)] = c.value;
    return;
  }
  Voice* v = FindVoice(c.id);
  if (v == nullptr) return;  // already ended or taken by a newer voice
  switch (c.kind) {
    case CommandKind::Stop: EndVoice(static_cast<size_t>(v - voices_.data())); break;
    case CommandKind::Pause: v->paused = true; break;
    case CommandKind::Resume: v->paused = false; break;
    case CommandKind::Volume: v->volume = c.value; break;
    case CommandKind::Pitch: v->pitch = c.value; break;
    case CommandKind::Play:
    case CommandKind::GroupVolume: break;
  }
}

// Reads between samples by linear interpolation: at position 2.25, with samples 0.4 and 0.8 at 2
// and 3, the value is 0.5.
bool AudioMixer::MixVoice(Voice& voice, int frames) {
  const std::vector<float>& s = voice.clip->samples();
  const size_t n = s.size();
  const double end = static_cast<double>(n);
  double pos = voice.position;
  const int group = static_cast<int>(voice.group);
  const float from = groupFrom_[group] * voice.volume;
  const float step = (groupTo_[group] - groupFrom_[group]) * voice.volume / static_cast<float>(frames);
  for (int f = 0; f < frames; ++f) {
    const size_t i = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    const float a = s[i];
    // Past the last sample a loop blends into its first one, which hides the seam, while a
    // one-shot blends towards silence.
    const float b = i + 1 < n ? s[i + 1] : (voice.loop ? s[0] : 0.0f);
    // Counting from f + 1 lands the last frame exactly on the target: from 1 to 0 over four frames
    // gives 0.75, 0.5, 0.25, 0.
    const float gain = from + step * static_cast<float>(f + 1);
    mix_[static_cast<size_t>(f)] += (a + (b - a) * frac) * gain;
    pos += voice.pitch;
    if (pos >= end) {
      if (!voice.loop) return false;
      // One step can pass the end of a short loop more than once: in a 3-sample clip, position 2
      // at pitch 8 reaches 10 and wraps to 1.
      pos = std::fmod(pos, end);
    }
  }
  voice.position = pos;
  return true;
}

// Covers in one step what MixVoice does frame by frame: 100 frames at pitch 2 take a 150-sample
// loop from 0 to 200, which wraps to 50.
bool AudioMixer::AdvanceVoice(Voice& voice, int64_t frames) {
  const double end = static_cast<double>(voice.clip->sampleCount());
  const double pos =
      voice.position + static_cast<double>(voice.pitch) * static_cast<double>(frames);
  if (pos >= end) {
    if (!voice.loop) return false;
    voice.position = std::fmod(pos, end);
  } else {
    voice.position = pos;
  }
  return true;
}

void AudioMixer::Render(float* out, int frames, int channels) {
  TakeCommands();
  // Commands are applied even when there is nothing to write, so a Stop still takes effect;
  // groupFrom_ stays put, leaving any glide to the next real block.
  if (frames <= 0 || channels <= 0 || out == nullptr) {
    PublishEnded();
    return;
  }
  mix_.assign(static_cast<size_t>(frames), 0.0f);
  for (size_t i = 0; i < voices_.size();) {
    if (voices_[i].paused || MixVoice(voices_[i], frames))
      ++i;
    else
      EndVoice(i);
  }
  // Done after all voices are mixed, because each of them needs both ends of the glide.
  for (int g = 0; g < kAudioGroupCount; ++g) groupFrom_[g] = groupTo_[g];
  for (int f = 0; f < frames; ++f) {
    const float y = limiter_.Process(mix_[static_cast<size_t>(f)]);
    for (int c = 0; c < channels; ++c) out[f * channels + c] = y;
  }
  PublishEnded();
}

void AudioMixer::Advance(int64_t frames) {
  TakeCommands();
  // Nothing is heard here, so group levels jump straight to their targets.
  for (int g = 0; g < kAudioGroupCount; ++g) groupFrom_[g] = groupTo_[g];
  if (frames > 0) {
    for (size_t i = 0; i < voices_.size();) {
      if (voices_[i].paused || AdvanceVoice(voices_[i], frames))
        ++i;
      else
        EndVoice(i);
    }
  }
  PublishEnded();
}

}  // namespace sl
