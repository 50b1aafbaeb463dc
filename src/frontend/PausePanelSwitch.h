#pragma once
// The game scene's wiring around PauseMenu: the pause button shows the pause panel over
// the run and hides itself, resume does the reverse. Escape, the gamepad's start button
// and the window losing focus pause the run through the same path; Escape or start again
// resume it. Once the run is over (game over) none of them pauses it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
}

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
  /// The resume button: PauseMenu.onResumeClick, then the button replaces the panel.
  void Resume();
  bool paused() const;
  /// The rocket's run has ended: the game-over scene comes next.
  bool RunOver() const;

  sl::Ref<PauseMenu> pauseMenu;
  sl::Ref<sl::GameObject> pauseButton;
  sl::Ref<sl::GameObject> pausePanel;
};

}  // namespace starlift
