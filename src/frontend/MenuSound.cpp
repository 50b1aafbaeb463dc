/*
 * Forwards both calls to SoundSwitch, so the menus keep no sound state themselves.
 */
#include "frontend/MenuSound.h"

#include "profile/SoundSwitch.h"

namespace starlift {

bool MenuSound::SoundOn() { return SoundSwitch::On(); }

void MenuSound::Play(const sl::Ref<sl::AudioSource>& source) { SoundSwitch::Play(source); }

}  // namespace starlift
