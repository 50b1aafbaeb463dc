#include "runsetup/ProgressReset.h"

#include <string>

#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace starlift {

bool ProgressReset::Run() {
  using sl::PlayerPrefs;
  RunRecords::Define();
  {
    sl::PrefsTransaction reset;
    const bool hadSound = PlayerPrefs::HasKey(PrefKeys::kSound);
    const std::string sound = PlayerPrefs::GetString(PrefKeys::kSound);
    for (const char* key : {PrefKeys::kCoins, PrefKeys::kScore, PrefKeys::kBest, PrefKeys::kSelected})
      PlayerPrefs::DeleteKey(key);
    // Every ownership key, the starters' included: the defaults write those again.
    for (const char* model : StaticPrefabs::kRocketNames) PlayerPrefs::DeleteKey(model);
    RunRecords::Clear();
    FirstSettings::WritePreferenceDefaults();
    // The defaults switch the sound on; the player's switch is a setting, not progress.
    if (hadSound) PlayerPrefs::SetString(PrefKeys::kSound, sound);
    reset.Commit();
  }
  return sl::Files::WriteAllLines(TuningFile::Path(), TuningFile::FirstRunLines());
}

}  // namespace starlift
