#pragma once
// The player's sound switch: a sound plays only while the preference "Sound" holds exactly
// "On", read at the moment it would play (so a switch flipped mid-run counts at once).
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
}

namespace starlift {

class SoundSwitch {
 public:
  static bool On();
  /// Plays the source from its start when the sound is on and the source exists.
  static void Play(const sl::Ref<sl::AudioSource>& source);
};

}  // namespace starlift
