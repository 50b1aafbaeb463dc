/*
 * Reads and writes the joystick's side and size straight from the preference store, keeping no
 * copy here.
 */
#include "profile/JoystickSettings.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

bool JoystickSettings::OnRight() {
  return sl::PlayerPrefs::GetString(PrefKeys::kJoystickSide) == PrefKeys::kJoystickRight;
}

void JoystickSettings::SetOnRight(bool right) {
  sl::PlayerPrefs::SetString(PrefKeys::kJoystickSide, right ? PrefKeys::kJoystickRight : PrefKeys::kJoystickLeft);
}

int JoystickSettings::Size() {
  if (!sl::PlayerPrefs::HasKey(PrefKeys::kJoystickSize)) return kDefaultSize;
  // Clamped on reading as well as in SetSize, because the store may hold a number from elsewhere:
  // 400 reads as 150.
  return std::clamp(sl::PlayerPrefs::GetInt(PrefKeys::kJoystickSize, kDefaultSize), kMinSize, kMaxSize);
}

void JoystickSettings::SetSize(int percent) {
  sl::PlayerPrefs::SetInt(PrefKeys::kJoystickSize, std::clamp(percent, kMinSize, kMaxSize));
}

}  // namespace starlift
