#pragma once
// The game scene's wiring around PauseMenu: the pause button shows the pause panel over
// the run and hides itself, resume does the reverse. Escape, the gamepad's start button
// and the window losing focus pause the run through the same path; Escape or start again
// resume it. Resuming counts "3", "2", "1" over the held run before it goes on (Escape or
// focus loss meanwhile pause it again). Once the run is over (game over) none of them
// pauses it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class PauseMenu;

class PausePanelSwitch : public sl::Component {
  SL_COMPONENT(PausePanelSwitch)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  void Update() override;

  /// The pause button: PauseMenu.onPauseClick, then the panel replaces the button.
  void Pause();
  /// The resume button: the panel goes and the countdown runs with the run still held;
  /// at its end PauseMenu.onResumeClick and the button comes back.
  void Resume();
  /// The countdown is under way.
  bool countingDown() const { return countdown >= 0.0f; }
  /// The whole countdown, unscaled seconds: three numbers.
  static constexpr float kCountdownSeconds = 2.1f;
  bool paused() const;
  /// The rocket's run has ended: the game-over scene comes next.
  bool RunOver() const;

  sl::Ref<PauseMenu> pauseMenu;
  sl::Ref<sl::GameObject> pauseButton;
  sl::Ref<sl::GameObject> pausePanel;
  sl::Ref<sl::Text> countdownLabel;

 private:
  void ShowCountdown(bool on);
  /// Unscaled seconds left of the countdown; below 0 while none runs.
  float countdown = -1.0f;
};

}  // namespace starlift
