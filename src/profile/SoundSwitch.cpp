/*
 * Gates playback on a stored preference, read again at every request.
 */
#include "profile/SoundSwitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

bool SoundSwitch::On() { return sl::PlayerPrefs::GetString(PrefKeys::kSound) == PrefKeys::kSoundOn; }

void SoundSwitch::Play(const sl::Ref<sl::AudioSource>& source) {
  if (!On()) return;
  // A reference that yields no source is skipped silently.
  if (sl::AudioSource* s = source.Get()) s->Play();
}

}  // namespace starlift
