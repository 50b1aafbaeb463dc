/*
 * Gates the menus' sounds on the stored sound preference, read afresh on each call, so a flipped
 * switch counts from the next sound.
 */
#include "frontend/MenuSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

bool MenuSound::SoundOn() {
  return sl::PlayerPrefs::GetString(PrefKeys::kSound) == PrefKeys::kSoundOn;
}

void MenuSound::Play(const sl::Ref<sl::AudioSource>& source) {
  if (!SoundOn()) return;
  if (sl::AudioSource* s = source.Get()) s->Play();
}

}  // namespace starlift
