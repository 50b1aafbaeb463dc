#include "runsetup/FirstSettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "runsetup/TuningFile.h"

namespace starlift {

void FirstSettings::SetFirstSettings() {
  WritePreferenceDefaults();
  TuningFile::CreateIfMissing();
}

bool FirstSettings::WritePreferenceDefaults() {
  MendBalance();
  if (sl::PlayerPrefs::HasKey(PrefKeys::kBase)) return false;
  // One save for all of them: a first start is not held up by a save per key, and a kill
  // in the middle cannot leave "Base" without the starter models.
  sl::PlayerPrefs::BeginTransaction();
  sl::PlayerPrefs::SetString(PrefKeys::kSound, PrefKeys::kSoundOn);
  sl::PlayerPrefs::SetInt(PrefKeys::kBase, 1);
  for (const char* model : kStarterModels) sl::PlayerPrefs::SetInt(model, 1);
  sl::PlayerPrefs::SetString(PrefKeys::kSelected, PrefKeys::kBase);
  sl::PlayerPrefs::EndTransaction();
  return true;
}



void FirstSettings::MendBalance() {
  const int coins = sl::PlayerPrefs::GetInt(PrefKeys::kCoins);
  if (coins >= 0) return;
  // Only a hand-edited or foreign store gets here: the game never spends below 0.
  sl::Log::Warning("Preferences: \"Coins\" held " + std::to_string(coins) +
                   ", below 0; the balance starts again from 0");
  sl::PlayerPrefs::SetInt(PrefKeys::kCoins, 0);
}

}  // namespace starlift
