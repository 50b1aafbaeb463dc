#pragma once
// The settings panel of the menu scene: music and effects volumes (heard at once, with a
// short sample when a slider is let go or stepped), the joystick's side and size for the
// next runs, the ghost of the best run beside them or not, showing the first-run hints
// again, backing progress up to a file and restoring it from one, and resetting progress
// after a confirmation. Each slider has "-" and "+" buttons beside it, so keys and a gamepad reach
// everything a finger does. Shown and hidden by the scene's wiring.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace sl

namespace starlift {

class OptionsMenu : public sl::Component {
  SL_COMPONENT(OptionsMenu)
 public:
  /// What one "-" or "+" press moves a volume or the joystick size by.
  static constexpr int kStep = 10;
  /// How long the music sample plays.
  static constexpr float kMusicSampleSeconds = 1.5f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// Every time the panel opens: the controls show what is stored.
  void OnEnable() override { ShowSettings(); }
  void ShowSettings();

  void onMusicChanged(float value);
  void onEffectsChanged(float value);
  void onSizeChanged(float value);
  /// A slider let go: the sample of its group.
  void onMusicReleased();
  void onEffectsReleased();
  void onMusicDown() { StepMusic(-kStep); }
  void onMusicUp() { StepMusic(kStep); }
  void onEffectsDown() { StepEffects(-kStep); }
  void onEffectsUp() { StepEffects(kStep); }
  void onSizeDown() { StepSize(-kStep); }
  void onSizeUp() { StepSize(kStep); }
  /// Moves the joystick to the other side.
  void onSideClick();
  /// Lets the best run's ghost fly beside the next runs, or not.
  void onGhostClick();
  /// Lets the game buzz (crash, pick-ups, power-ups, refused taps), or not.
  void onVibrationClick();
  /// The hints show again at the start of the next run.
  void onHintsClick();
  /// Asks before resetting.
  void onResetClick();
  void onResetConfirmClick();
  void onResetCancelClick();
  /// Writes a backup and says where: beside the data folder on the desktop, a download in
  /// the browser.
  void onBackupClick();
  /// Checks the newest backup beside the data folder (in the browser: the file the player
  /// picks) and asks before it replaces the progress; a bad file is refused there and then,
  /// saying why.
  void onRestoreClick();
  /// The same for the backup at `path` (tools and tests name one).
  void onRestoreFrom(const std::string& path);
  void onRestoreConfirmClick();
  /// Closes the backup card.
  void onBackupCloseClick();
  void onBackClick();

  // --- fields, set by the scene ---
  sl::Ref<sl::Slider> musicSlider;
  sl::Ref<sl::Slider> effectsSlider;
  sl::Ref<sl::Slider> sizeSlider;
  sl::Ref<sl::Text> musicLabel;
  sl::Ref<sl::Text> effectsLabel;
  sl::Ref<sl::Text> sizeLabel;
  sl::Ref<sl::Button> sideButton;
  sl::Ref<sl::Button> ghostButton;
  sl::Ref<sl::Button> vibrationButton;
  sl::Ref<sl::Button> hintsButton;
  sl::Ref<sl::Button> resetButton;
  /// The confirmation shown over the panel by onResetClick.
  sl::Ref<sl::GameObject> confirmPanel;
  sl::Ref<sl::Button> backupButton;
  sl::Ref<sl::Button> restoreButton;
  /// The card that says where a backup went, what a restore would do or why it cannot.
  sl::Ref<sl::GameObject> backupCard;
  sl::Ref<sl::Text> backupMessage;
  /// The card's "Restore", shown only while a sound backup waits for the player's yes.
  sl::Ref<sl::GameObject> restoreConfirmButton;
  sl::Ref<sl::AudioSource> tapSound;
  /// An effect played at the effects volume, and a piece of the run's music at the music
  /// volume.
  sl::Ref<sl::AudioSource> effectSample;
  sl::Ref<sl::AudioSource> musicSample;

 private:
  void StepMusic(int by);
  void StepEffects(int by);
  void StepSize(int by);
  void PlayMusicSample();
  sl::Routine StopMusicSample();
  /// Writes the stored value into a slider without its change event storing it again.
  void SetQuietly(const sl::Ref<sl::Slider>& slider, int value);
  void ShowBackupCard(const std::string& message, bool asking);
  /// Checks a backup's bytes (named `name` on the card) and asks before restoring them, or
  /// says why not; `problem` says why the file could not be read at all.
  void AskToRestore(const std::string& name, std::string bytes, const std::string& problem);

  /// The backup checked by AskToRestore, waiting for the player's yes: what was checked is
  /// what is restored, whatever happens to its file meanwhile.
  std::string restoreBytes_;

  bool showing_ = false;
  int sampleSerial_ = 0;
};

}  // namespace starlift
