/*
 * Ties the settings panel's sliders and buttons to the stored settings. ShowSettings copies stored
 * values into the controls, while the change handlers go the other way: they store a value and
 * rewrite its label from what was kept. The showing_ flag stops the first direction from setting
 * off the second. Reset and restore both wait for a confirming click, and both call ShowSettings
 * afterwards so the panel shows the new state. A backup waiting for that click is held in
 * restoreBytes_, which is empty when nothing is on offer.
 */
#include "frontend/OptionsMenu.h"

#include <cmath>

#include "boards/Boards.h"
#include "frontend/ButtonCaption.h"
#include "frontend/CaptionColors.h"
#include "frontend/MenuAnswers.h"
#include "frontend/MenuSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/files/PlayerFiles.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GhostSetting.h"
#include "profile/VibrationSetting.h"
#include "profile/JoystickSettings.h"
#include "profile/PrefKeys.h"
#include "profile/SoundLevels.h"
#include "replay/ProgressBackup.h"
#include "replay/ReplayDirector.h"
#include "runsetup/ProgressReset.h"

namespace starlift {

namespace {

constexpr sl::Color32 kCaptionWhite{255, 255, 255, 255};

// Rounds to the nearest whole number, so a slider value of 69.999 is stored as 70, where a plain
// cast would give 69.
int Whole(float value) { return static_cast<int>(std::lround(value)); }

void ShowText(const sl::Ref<sl::Text>& label, const std::string& text) {
  if (sl::Text* t = label.Get()) t->text = text;
}

// The stored choice can be the world's ghost while no boards are configured; the button then reads
// "On", as that choice has no meaning without them.
const char* GhostCaption() {
  if (GhostSetting::World()) return Boards::configured() ? "World" : "On";
  return GhostSetting::On() ? "On" : "Off";
}

// Only a stored 1 counts as shown; any other value promises the hints for the next run.
std::string HintsCaption() {
  return sl::PlayerPrefs::GetInt(PrefKeys::kHintsShown) == 1 ? "Show the hints again" : "Hints show on the next run";
}

}  // namespace

void OptionsMenu::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(musicSlider);
  SL_FIELD(effectsSlider);
  SL_FIELD(sizeSlider);
  SL_FIELD(musicLabel);
  SL_FIELD(effectsLabel);
  SL_FIELD(sizeLabel);
  SL_FIELD(sideButton);
  SL_FIELD(ghostButton);
  SL_FIELD(vibrationButton);
  SL_FIELD(hintsButton);
  SL_FIELD(resetButton);
  SL_FIELD(confirmPanel);
  SL_FIELD(backupButton);
  SL_FIELD(restoreButton);
  SL_FIELD(backupCard);
  SL_FIELD(backupMessage);
  SL_FIELD(restoreConfirmButton);
  SL_FIELD(tapSound);
  SL_FIELD(effectSample);
  SL_FIELD(musicSample);
}

void OptionsMenu::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<OptionsMenu>("ShowSettings", &OptionsMenu::ShowSettings);
  Op::Register<OptionsMenu, float>("onMusicChanged", &OptionsMenu::onMusicChanged);
  Op::Register<OptionsMenu, float>("onEffectsChanged", &OptionsMenu::onEffectsChanged);
  Op::Register<OptionsMenu, float>("onSizeChanged", &OptionsMenu::onSizeChanged);
  Op::Register<OptionsMenu>("onMusicReleased", &OptionsMenu::onMusicReleased);
  Op::Register<OptionsMenu>("onEffectsReleased", &OptionsMenu::onEffectsReleased);
  Op::Register<OptionsMenu>("onMusicDown", &OptionsMenu::onMusicDown);
  Op::Register<OptionsMenu>("onMusicUp", &OptionsMenu::onMusicUp);
  Op::Register<OptionsMenu>("onEffectsDown", &OptionsMenu::onEffectsDown);
  Op::Register<OptionsMenu>("onEffectsUp", &OptionsMenu::onEffectsUp);
  Op::Register<OptionsMenu>("onSizeDown", &OptionsMenu::onSizeDown);
  Op::Register<OptionsMenu>("onSizeUp", &OptionsMenu::onSizeUp);
  Op::Register<OptionsMenu>("onSideClick", &OptionsMenu::onSideClick);
  Op::Register<OptionsMenu>("onGhostClick", &OptionsMenu::onGhostClick);
  Op::Register<OptionsMenu>("onVibrationClick", &OptionsMenu::onVibrationClick);
  Op::Register<OptionsMenu>("onHintsClick", &OptionsMenu::onHintsClick);
  Op::Register<OptionsMenu>("onResetClick", &OptionsMenu::onResetClick);
  Op::Register<OptionsMenu>("onResetConfirmClick", &OptionsMenu::onResetConfirmClick);
  Op::Register<OptionsMenu>("onResetCancelClick", &OptionsMenu::onResetCancelClick);
  Op::Register<OptionsMenu>("onBackupClick", &OptionsMenu::onBackupClick);
  Op::Register<OptionsMenu>("onRestoreClick", &OptionsMenu::onRestoreClick);
  // Takes the path as an argument, so a tool can reach the restore question without the file
  // picker.
  Op::Register<OptionsMenu, const std::string&>("onRestoreFrom", &OptionsMenu::onRestoreFrom);
  Op::Register<OptionsMenu>("onRestoreConfirmClick", &OptionsMenu::onRestoreConfirmClick);
  Op::Register<OptionsMenu>("onBackupCloseClick", &OptionsMenu::onBackupCloseClick);
  Op::Register<OptionsMenu>("onBackClick", &OptionsMenu::onBackClick);
}

// Moving a slider can call its change handler. Those handlers return at once while showing_ is
// true, so filling the panel neither stores a value again nor rewrites a label.
void OptionsMenu::SetQuietly(const sl::Ref<sl::Slider>& slider, int value) {
  showing_ = true;
  if (sl::Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
  showing_ = false;
}

void OptionsMenu::ShowSettings() {
  SetQuietly(musicSlider, SoundLevels::Music());
  SetQuietly(effectsSlider, SoundLevels::Effects());
  SetQuietly(sizeSlider, JoystickSettings::Size());
  // The labels are written here because the silenced handlers skip them.
  ShowText(musicLabel, "Music: " + std::to_string(SoundLevels::Music()));
  ShowText(effectsLabel, "Effects: " + std::to_string(SoundLevels::Effects()));
  ShowText(sizeLabel, "Joystick size: " + std::to_string(JoystickSettings::Size()) + "%");
  ButtonCaption::Set(sideButton.Get(), JoystickSettings::OnRight() ? "Right" : "Left", kCaptionWhite);
  ButtonCaption::Set(ghostButton.Get(), GhostCaption(), kCaptionWhite);
  ButtonCaption::Set(vibrationButton.Get(), VibrationSetting::On() ? "On" : "Off", kCaptionWhite);
  ButtonCaption::Set(hintsButton.Get(), HintsCaption(), kCaptionWhite);
  // Reset and restore rely on these two lines to close their question, so a card with a message
  // has to be shown after this call, not before.
  if (sl::GameObject* confirm = confirmPanel.Get()) confirm->SetActive(false);
  if (sl::GameObject* card = backupCard.Get()) card->SetActive(false);
}

void OptionsMenu::onMusicChanged(float value) {
  if (showing_) return;
  SoundLevels::SetMusic(Whole(value));
  // Reads the level back instead of printing the slider's value, so the label shows what
  // SoundLevels holds. The other two sliders do the same.
  ShowText(musicLabel, "Music: " + std::to_string(SoundLevels::Music()));
}

void OptionsMenu::onEffectsChanged(float value) {
  if (showing_) return;
  SoundLevels::SetEffects(Whole(value));
  ShowText(effectsLabel, "Effects: " + std::to_string(SoundLevels::Effects()));
}

void OptionsMenu::onSizeChanged(float value) {
  if (showing_) return;
  JoystickSettings::SetSize(Whole(value));
  ShowText(sizeLabel, "Joystick size: " + std::to_string(JoystickSettings::Size()) + "%");
}

// The sample belongs to the release, not to each change, so dragging the slider does not restart
// it at every step.
void OptionsMenu::onMusicReleased() { PlayMusicSample(); }

void OptionsMenu::onEffectsReleased() { MenuSound::Play(effectSample); }

// Going through the slider keeps the knob and the stored level together, since its change handler
// does the storing. With no slider the handler is called directly. From a stored 70, a step of 5
// asks for 75 either way. StepEffects and StepSize follow the same pattern.
void OptionsMenu::StepMusic(int by) {
  if (sl::Slider* s = musicSlider.Get()) s->SetValue(static_cast<float>(SoundLevels::Music() + by));
  else onMusicChanged(static_cast<float>(SoundLevels::Music() + by));
  PlayMusicSample();
}

void OptionsMenu::StepEffects(int by) {
  if (sl::Slider* s = effectsSlider.Get()) s->SetValue(static_cast<float>(SoundLevels::Effects() + by));
  else onEffectsChanged(static_cast<float>(SoundLevels::Effects() + by));
  // The sample at the new level is the answer to the press, so no tap sound is played as well.
  MenuSound::Play(effectSample);
}

void OptionsMenu::StepSize(int by) {
  // A size has no sample to hear, so this step answers with the tap sound.
  MenuSound::Play(tapSound);
  if (sl::Slider* s = sizeSlider.Get()) s->SetValue(static_cast<float>(JoystickSettings::Size() + by));
  else onSizeChanged(static_cast<float>(JoystickSettings::Size() + by));
}

void OptionsMenu::PlayMusicSample() {
  MenuSound::Play(musicSample);
  StartRoutine(StopMusicSample());
}

// Stops the sample after a fixed wait unless another one has started since. Two quick presses take
// serials 1 and 2: when the first wait ends, 1 no longer matches and the routine leaves the music
// alone; the second one stops it.
sl::Routine OptionsMenu::StopMusicSample() {
  // A later sample restarts the clock: only the newest one stops it.
  const int serial = ++sampleSerial_;
  co_await sl::WaitSeconds{kMusicSampleSeconds};
  if (serial != sampleSerial_) co_return;
  // The source is looked up again after the wait, because it may have gone in the meantime.
  if (sl::AudioSource* music = musicSample.Get()) music->Stop();
}

void OptionsMenu::onSideClick() {
  MenuSound::Play(tapSound);
  JoystickSettings::SetOnRight(!JoystickSettings::OnRight());
  ButtonCaption::Set(sideButton.Get(), JoystickSettings::OnRight() ? "Right" : "Left", kCaptionWhite);
}

void OptionsMenu::onGhostClick() {
  MenuSound::Play(tapSound);
  // The world's best is a choice only while there are boards.
  if (Boards::configured())
    GhostSetting::Cycle();
  else
    GhostSetting::SetOn(!GhostSetting::On());
  ButtonCaption::Set(ghostButton.Get(), GhostCaption(), kCaptionWhite);
}

void OptionsMenu::onVibrationClick() {
  MenuSound::Play(tapSound);
  VibrationSetting::SetOn(!VibrationSetting::On());
  ButtonCaption::Set(vibrationButton.Get(), VibrationSetting::On() ? "On" : "Off", kCaptionWhite);
  VibrationSetting::Pulse(VibrationSetting::kPickUp);  // switched on: felt at once
}

void OptionsMenu::onHintsClick() {
  MenuSound::Play(tapSound);
  // Writes 0 whatever was there, so a second press changes nothing; this button is not a toggle.
  sl::PlayerPrefs::SetInt(PrefKeys::kHintsShown, 0);
  ButtonCaption::Set(hintsButton.Get(), HintsCaption(), kCaptionWhite);
}

// Only opens the question; nothing is erased before onResetConfirmClick.
void OptionsMenu::onResetClick() {
  MenuSound::Play(tapSound);
  if (sl::GameObject* confirm = confirmPanel.Get()) confirm->SetActive(true);
}

void OptionsMenu::onResetConfirmClick() {
  MenuSound::Play(tapSound);
  ProgressReset::Run([] { ReplayDirector::ForgetRecordings(); });  // no ghost of a best score that is gone
  // Has to follow the reset, or the controls would show the old values.
  ShowSettings();  // hides the confirmation too
  MenuAnswers::Toast(scene(), MenuAnswers::kResetToast);
}

void OptionsMenu::onResetCancelClick() {
  MenuSound::Play(tapSound);
  if (sl::GameObject* confirm = confirmPanel.Get()) confirm->SetActive(false);
}

// One card serves both plain messages and the restore question. The confirm button shows only when
// asking, so a message of success or failure offers nothing to confirm.
void OptionsMenu::ShowBackupCard(const std::string& message, bool asking) {
  ShowText(backupMessage, message);
  if (sl::GameObject* yes = restoreConfirmButton.Get()) yes->SetActive(asking);
  if (sl::GameObject* card = backupCard.Get()) card->SetActive(true);
}

void OptionsMenu::onBackupClick() {
  MenuSound::Play(tapSound);
  // Where the platform offers player files, the backup leaves as a download, and the result only
  // tells whether that download started. Elsewhere it is written beside the data folder, and the
  // card names the full path or the error.
  if (sl::PlayerFiles::Offered()) {
    const std::string name = ProgressBackup::NewFileName();
    ShowBackupCard(sl::PlayerFiles::Download(name, ProgressBackup::Encode())
                       ? "Progress backed up to your downloads as\n" + name
                       : std::string("Could not back up: the browser did not start the download"),
                   false);
    return;
  }
  std::string error;
  const std::optional<std::string> path = ProgressBackup::SaveBesideDataFolder(error);
  ShowBackupCard(path ? "Progress backed up to\n" + *path : "Could not back up: " + error, false);
}

void OptionsMenu::onRestoreClick() {
  if (!sl::PlayerFiles::Offered()) {
    // onRestoreFrom plays the tap sound itself, so this branch returns before the one below;
    // otherwise it would be played twice.
    onRestoreFrom(ProgressBackup::NewestBesideDataFolder());
    return;
  }
  MenuSound::Play(tapSound);
  // Withdraws an earlier offer before the picker opens, so an old backup cannot be confirmed if
  // the player picks nothing.
  restoreBytes_.clear();
  // The answer may come after the menu is gone. The callback therefore holds a Ref and looks it up
  // when called, where a plain this could dangle.
  sl::PlayerFiles::Choose(ProgressBackup::MaxBytes(), [menu = sl::Ref<OptionsMenu>(this)](const sl::PlayerFiles::Chosen& file) {
    if (OptionsMenu* options = menu.Get()) options->AskToRestore(file.name, file.bytes, file.error);
  });
}

void OptionsMenu::onRestoreFrom(const std::string& path) {
  MenuSound::Play(tapSound);
  std::string error;
  std::optional<std::string> bytes = ProgressBackup::ReadFile(path, error);
  // Moving the string out leaves the optional engaged, so the test in the last argument holds in
  // whatever order the arguments are evaluated.
  AskToRestore(path, bytes ? std::move(*bytes) : std::string(), bytes ? "" : error);
}

void OptionsMenu::AskToRestore(const std::string& name, std::string bytes, const std::string& problem) {
  restoreBytes_.clear();
  // A read problem is reported as it is; the content is checked only when the file could be read.
  const std::string refused = problem.empty() ? ProgressBackup::Check(bytes) : problem;
  if (!refused.empty()) {
    ShowBackupCard("Nothing was restored: " + refused, false);
    return;
  }
  // Kept only once the check has passed, so the confirm click never sees refused bytes.
  restoreBytes_ = std::move(bytes);
  ShowBackupCard("Replace your progress with the backup\n" + name + "?", true);
}

void OptionsMenu::onRestoreConfirmClick() {
  MenuSound::Play(tapSound);
  // Nothing is on offer after a refusal, a close or an earlier confirm, so a repeated click or a
  // tool's call ends here.
  if (restoreBytes_.empty()) return;
  const std::string problem = ProgressBackup::Restore(restoreBytes_);
  // Dropped whether or not the restore worked; another try starts from choosing the file again.
  restoreBytes_.clear();
  // Comes before the failure card below, which this call would otherwise hide at once.
  ShowSettings();  // the restored settings, the card hidden
  if (problem.empty()) MenuAnswers::Toast(scene(), MenuAnswers::kRestoreToast);
  else ShowBackupCard("Nothing was restored: " + problem, false);
}

void OptionsMenu::onBackupCloseClick() {
  MenuSound::Play(tapSound);
  // Closing the card counts as a no: the held backup can no longer be confirmed.
  restoreBytes_.clear();
  if (sl::GameObject* card = backupCard.Get()) card->SetActive(false);
}

void OptionsMenu::onBackClick() {
  MenuSound::Play(tapSound);
  // Cuts a running sample short; otherwise it would play on over the menu until StopMusicSample's
  // wait ends.
  if (sl::AudioSource* music = musicSample.Get()) music->Stop();
}

}  // namespace starlift
