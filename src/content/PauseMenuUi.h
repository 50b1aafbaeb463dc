#pragma once
// The game scene's pause menu: a pause button in the top right corner of the HUD and the
// pause panel (resume, restart, menu) as a centred card over the dimmed run. It sits on a
// canvas of its own above the HUD, so the HUD's labels and images keep their order.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace starlift {

class PauseMenu;
class PausePanelSwitch;

class PauseMenuUi {
 public:
  static constexpr const char* kPauseButton = "PauseCanvas/PauseButton";
  static constexpr const char* kResumeButton = "PauseCanvas/PausePanel/Card/ResumeButton";
  static constexpr const char* kRestartButton = "PauseCanvas/PausePanel/Card/RestartButton";
  static constexpr const char* kMenuButton = "PauseCanvas/PausePanel/Card/MenuButton";
  /// Draws above the HUD canvas.
  static constexpr int kSortOrder = 10;

  struct Parts {
    PauseMenu* menu = nullptr;
    PausePanelSwitch* panelSwitch = nullptr;
  };
  /// Builds the pause menu; the engine sound it stops and restarts is the first looping
  /// sound under `hudCanvas` (the run's music).
  static Parts Build(sl::Scene& scene, sl::GameObject& hudCanvas);
};

}  // namespace starlift
