#pragma once
// The settings panel of the menu scene: music and effects volumes (heard at once, with a
// short sample when a slider is let go or stepped), the joystick's side and size for the
// next runs, the ghost of the best run beside them or not, showing the first-run hints
// again, and resetting progress after a
// confirmation. Each slider has "-" and "+" buttons beside it, so keys and a gamepad reach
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

  bool showing_ = false;
  int sampleSerial_ = 0;
};

}  // namespace starlift
