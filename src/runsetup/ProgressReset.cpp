#include "runsetup/ProgressReset.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace starlift {

bool ProgressReset::Run(const ForgetRecordings& forgetRecordings) {
  using sl::PlayerPrefs;
  RunRecords::Define();
  {
    sl::PrefsTransaction reset;
    const bool hadSound = PlayerPrefs::HasKey(PrefKeys::kSound);
    const std::string sound = PlayerPrefs::GetString(PrefKeys::kSound);
    for (const char* key :
         {PrefKeys::kCoins, PrefKeys::kScore, PrefKeys::kBest, PrefKeys::kSelected, PrefKeys::kBestReplay})
      PlayerPrefs::DeleteKey(key);
    // Every ownership key, the starters' included: the defaults write those again.
    for (const char* model : StaticPrefabs::kRocketNames) PlayerPrefs::DeleteKey(model);
    RunRecords::Clear();
    FirstSettings::WritePreferenceDefaults();
    // The defaults switch the sound on; the player's switch is a setting, not progress.
    if (hadSound) PlayerPrefs::SetString(PrefKeys::kSound, sound);
    PlayerPrefs::SetInt(PrefKeys::kResetPending, 1);
    reset.Commit();
  }
  PlayerPrefs::Backup();  // so a later mend does not bring the old progress back
  return Finish(forgetRecordings);
}

bool ProgressReset::FinishPending(const ForgetRecordings& forgetRecordings) {
  if (!sl::PlayerPrefs::HasKey(PrefKeys::kResetPending)) return false;
  sl::Log::Info("Progress reset: finishing the reset an earlier session began");
  Finish(forgetRecordings);
  return true;
}

bool ProgressReset::Finish(const ForgetRecordings& forgetRecordings) {
  const bool tuning = sl::Files::WriteAllLines(TuningFile::Path(), TuningFile::FirstRunLines());
  if (forgetRecordings) forgetRecordings();
  if (tuning) sl::PlayerPrefs::DeleteKey(PrefKeys::kResetPending);
  return tuning;
}

}  // namespace starlift
