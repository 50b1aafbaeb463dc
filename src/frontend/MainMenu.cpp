/*
 * Brings the stored progress into order when the menu opens, shows it, and starts the game scene.
 * The order in Start matters: unfinished restores and resets are completed, the sound picture is
 * taken from what is stored, defaults are written, and then the sound levels and labels follow.
 * Preferences are the shared state; the sound setting and the selected rocket are read from them
 * again when needed, with no copy kept here. Starting a game goes through a coroutine so that the
 * loading panel can appear first.
 */
#include "frontend/MainMenu.h"

#include "frontend/MenuSound.h"
#include "shared/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/SoundLevels.h"
#include "profile/Wallet.h"
#include "replay/ProgressBackup.h"
#include "replay/ReplayDirector.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/ProgressReset.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace starlift {

void MainMenu::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(textCoins);
  SL_ASSET(soundOffImg);
  SL_ASSET(soundOnImg);
  SL_FIELD(soundBtn);
  SL_FIELD(LoadingPanel);
  SL_FIELD(tapSound);
  SL_FIELD(path);
  SL_FIELD(textBest);
  SL_FIELD(textModel);
}

void MainMenu::RegisterOperations() {
  sl::Operations::Register<MainMenu>("ShowCoins", &MainMenu::ShowCoins);
  sl::Operations::Register<MainMenu>("onStartClick", &MainMenu::onStartClick);
  sl::Operations::Register<MainMenu>("onQuitClick", &MainMenu::onQuitClick);
  sl::Operations::Register<MainMenu>("onStoreClick", &MainMenu::onStoreClick);
  sl::Operations::Register<MainMenu>("onSettingsClick", &MainMenu::onSettingsClick);
  sl::Operations::Register<MainMenu>("onSoundClick", &MainMenu::onSoundClick);
  sl::Operations::Register<MainMenu>("SetFirstSettings", &MainMenu::SetFirstSettings);
}

void MainMenu::Start() {
  // The two unfinished jobs run before any preference is read below, so the picture, the coins and
  // the record show the state they leave.
  ProgressBackup::FinishPending();  // a restore a kill cut short
  ProgressReset::FinishPending([] { ReplayDirector::ForgetRecordings(); });  // one a kill cut short
  // The picture follows what is stored before the defaults are written, so a fresh
  // installation keeps the designer's picture on its very first start.
  const std::string sound = sl::PlayerPrefs::GetString(PrefKeys::kSound);
  if (sound == PrefKeys::kSoundOn) ShowSoundPicture(soundOnImg);
  else if (sound == PrefKeys::kSoundOff) ShowSoundPicture(soundOffImg);

  SetFirstSettings();
  SoundLevels::Apply();
  // Comes after SetFirstSettings, so a balance mended there is the one shown.
  ShowCoins();
  ShowRecord();
}

void MainMenu::ShowCoins() {
  if (sl::Text* label = textCoins.Get()) label->text = Wallet::Caption();
}

void MainMenu::ShowRecord() {
  if (sl::Text* label = textBest.Get())
    label->text = "Best score: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kBest));
  if (sl::Text* label = textModel.Get()) label->text = "Rocket: " + SelectedModel();
}

// An empty or unknown stored name matches nothing in kRocketNames and falls back to its first
// entry, so the label names a rocket from the list.
std::string MainMenu::SelectedModel() {
  const std::string selected = sl::PlayerPrefs::GetString(PrefKeys::kSelected);
  for (const char* name : StaticPrefabs::kRocketNames)
    if (selected == name) return selected;
  return StaticPrefabs::kRocketNames[0];
}

// BoardsPanel calls this too, once a ghost is set, so a race starts the same way as a tap on the
// button.
void MainMenu::onStartClick() {
  MenuSound::Play(tapSound);
  if (sl::GameObject* panel = LoadingPanel.Get()) panel->SetActive(true);
  StartRoutine(LoadGame());
}

sl::Routine MainMenu::LoadGame() {
  // Gives the panel switched on by onStartClick a frame to be drawn before the load begins.
  co_await sl::NextFrame{};
  sl::SceneManager::LoadScene(SceneIndex::kGame);
}

void MainMenu::onQuitClick() {
  MenuSound::Play(tapSound);
  sl::Application::Quit();
}

void MainMenu::onStoreClick() { MenuSound::Play(tapSound); }

void MainMenu::onSettingsClick() { MenuSound::Play(tapSound); }

void MainMenu::onSoundClick() {
  const std::string sound = sl::PlayerPrefs::GetString(PrefKeys::kSound);
  // A stored value that is neither on nor off passes both branches and changes nothing.
  if (sound == PrefKeys::kSoundOff) {
    // Read "On" first, so the tap that switches the sound on is heard.
    sl::PlayerPrefs::SetString(PrefKeys::kSound, PrefKeys::kSoundOn);
    MenuSound::Play(tapSound);
    ShowSoundPicture(soundOnImg);
  } else if (sound == PrefKeys::kSoundOn) {
    sl::PlayerPrefs::SetString(PrefKeys::kSound, PrefKeys::kSoundOff);
    ShowSoundPicture(soundOffImg);
  }
}

void MainMenu::SetFirstSettings() {
  // Also mends a balance below 0 (only a hand-edited store holds one), so no screen shows
  // it and no price is weighed against it.
  FirstSettings::WritePreferenceDefaults();
  path = TuningFile::Path();
  // A file already there is left alone, so edited tuning values survive a return to the menu.
  if (!sl::Files::Exists(path)) TuningFile::CreateIfMissing();
}

void MainMenu::ShowSoundPicture(const std::shared_ptr<sl::Sprite>& picture) {
  sl::Button* button = soundBtn.Get();
  if (button == nullptr) return;
  if (auto* image = button->GetComponent<sl::Image>()) image->sprite = picture;
}

}  // namespace starlift
