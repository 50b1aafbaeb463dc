/*
 * Passes the calls on a sound handle to the mixer of the device it plays on. Each goes through
 * Synced, which locks the weak pointer and syncs the device first, so the mixer is asked or
 * changed only after its voices have caught up. The locked pointer keeps the device alive for the
 * length of the call.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioDevice.h"

namespace sl {

namespace {
// The device, brought up to date, or nullptr once it has been closed.
std::shared_ptr<AudioDevice> Synced(const std::weak_ptr<AudioDevice>& weak,
                                    AudioMixer::VoiceId id) {
  // Id 0 marks an empty handle, so the device is not even locked.
  if (id == 0) return nullptr;
  std::shared_ptr<AudioDevice> device = weak.lock();
  if (device) device->Sync();
  return device;
}
}  // namespace

AudioVoice::AudioVoice(std::weak_ptr<AudioDevice> device, AudioMixer::VoiceId id)
    : device_(std::move(device)), id_(id) {}

void AudioVoice::Stop() {
  if (auto device = Synced(device_, id_)) device->mixer().Stop(id_);
  *this = AudioVoice();
}

void AudioVoice::SetPaused(bool paused) {
  if (auto device = Synced(device_, id_)) device->mixer().SetPaused(id_, paused);
}

void AudioVoice::SetVolume(float volume) {
  if (auto device = Synced(device_, id_)) device->mixer().SetVolume(id_, volume);
}

void AudioVoice::SetPitch(float pitch) {
  if (auto device = Synced(device_, id_)) device->mixer().SetPitch(id_, pitch);
}

bool AudioVoice::isPlaying() const {
  auto device = Synced(device_, id_);
  return device && device->mixer().IsPlaying(id_);
}

bool AudioVoice::isPaused() const {
  auto device = Synced(device_, id_);
  return device && device->mixer().IsPaused(id_);
}

}  // namespace sl
