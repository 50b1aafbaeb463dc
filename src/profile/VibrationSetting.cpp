/*
 * Gates the buzz on a stored preference, read again at every pulse.
 */
#include "profile/VibrationSetting.h"

#include "platform/input/Haptics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

bool VibrationSetting::On() {
  // Comparing with Off rather than On is what makes an absent or unknown value count as on.
  return sl::PlayerPrefs::GetString(PrefKeys::kVibration) != PrefKeys::kVibrationOff;
}

void VibrationSetting::SetOn(bool on) {
  sl::PlayerPrefs::SetString(PrefKeys::kVibration, on ? PrefKeys::kVibrationOn : PrefKeys::kVibrationOff);
}

void VibrationSetting::Pulse(int milliseconds) {
  if (On()) sl::Haptics::Pulse(milliseconds);
}

}  // namespace starlift
