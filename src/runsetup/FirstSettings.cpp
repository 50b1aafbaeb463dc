#include "runsetup/FirstSettings.h"

#include "platform/prefs/PlayerPrefs.h"
#include "runsetup/PrefKeys.h"
#include "runsetup/TuningFile.h"

namespace starlift {

void FirstSettings::SetFirstSettings() {
  WritePreferenceDefaults();
  TuningFile::CreateIfMissing();
}

bool FirstSettings::WritePreferenceDefaults() {
  if (sl::PlayerPrefs::HasKey(PrefKeys::kBase)) return false;
  sl::PlayerPrefs::SetString(PrefKeys::kSound, PrefKeys::kSoundOn);
  sl::PlayerPrefs::SetInt(PrefKeys::kBase, 1);
  for (const char* model : kStarterModels) sl::PlayerPrefs::SetInt(model, 1);
  sl::PlayerPrefs::SetString(PrefKeys::kSelected, PrefKeys::kBase);
  return true;
}

}  // namespace starlift
