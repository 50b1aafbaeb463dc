#pragma once
// The menus' sounds follow the player's switch: a sound plays only while the preference
// "Sound" holds exactly "On", read at the moment it would play.
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
}

namespace starlift {

class MenuSound {
 public:
  static bool SoundOn();
  /// Plays the source from its start when the sound is on and the source exists.
  static void Play(const sl::Ref<sl::AudioSource>& source);
};

}  // namespace starlift
