#pragma once
// The game scene's pause menu: freezes the run (time scale 0, the engine sound stopped)
// and resumes it, or leaves it for a new run or the main menu, always unfreezing first so
// the next scene never starts frozen. Which panel shows when is the scene's wiring
// (PausePanelSwitch).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
}

namespace starlift {

class PauseMenu : public sl::Component {
  SL_COMPONENT(PauseMenu)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  void onPauseClick();
  void onResumeClick();
  void onRestartClick();
  void onMenuClick();

  // --- fields ---
  sl::Ref<sl::AudioSource> tapSound;
  /// The rocket's looping engine sound of the run.
  sl::Ref<sl::AudioSource> loopRocketSound;
};

}  // namespace starlift
