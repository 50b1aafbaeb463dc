#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace sl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms: short enough for a tap, long enough not to stutter
  want.callback = &SdlAudioDevice::Fill;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our float stereo to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    whyNot = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->deviceId_ = id;
  device->channels_ = have.channels;
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer outlives every call into it.
  SDL_CloseAudioDevice(deviceId_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frameBytes = static_cast<int>(sizeof(float)) * device->channels_;
  if (frameBytes <= 0) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  const int frames = bytes / frameBytes;
  device->mixer().Render(reinterpret_cast<float*>(stream), frames, device->channels_);
}

}  // namespace sl
