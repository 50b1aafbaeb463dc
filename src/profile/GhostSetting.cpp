/*
 * Keeps a three-way choice in one stored string, read afresh on every call.
 */
#include "profile/GhostSetting.h"

#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

bool GhostSetting::On() { return sl::PlayerPrefs::GetString(PrefKeys::kGhost) != PrefKeys::kGhostOff; }

void GhostSetting::SetOn(bool on) {
  sl::PlayerPrefs::SetString(PrefKeys::kGhost, on ? PrefKeys::kGhostOn : PrefKeys::kGhostOff);
}

bool GhostSetting::World() { return sl::PlayerPrefs::GetString(PrefKeys::kGhost) == PrefKeys::kGhostWorld; }

void GhostSetting::Cycle() {
  // World is tested first because On() is true for World too; testing On() first would never reach
  // Off.
  const char* next = World() ? PrefKeys::kGhostOff : On() ? PrefKeys::kGhostWorld : PrefKeys::kGhostOn;
  sl::PlayerPrefs::SetString(PrefKeys::kGhost, next);
}

}  // namespace starlift
