#pragma once
// The run's HUD under the "Canvas"-tagged canvas. The rocket finds its pieces by position
// among the canvas's active labels and images, so their order is fixed:
//   labels  0 score (top left)        1 speed (top right; the jump sound)
//           2 level (hosts the music) 3 resource (hosts the pick-up chime)
//           4 level banner / "Game Over" (centre, clip "LevelTextAnim")
//           5 best score (under the score; not the rocket's)
//           6 "+1" (above the rocket, clip "AddScoreAnim", the coin sound)
//   images  0 the fuel gauge (a wide bar under the top labels; the crash sound)
// Everything else (the gauge's frame, the level progress bar under it, the joystick bottom
// left, the slider) comes after.
// The bottom right is kept free for the power-up panels and the top right corner for the
// pause button.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace starlift {

class GameHud {
 public:
  static constexpr const char* kBannerClip = "LevelTextAnim";
  static constexpr const char* kAddScoreClip = "AddScoreAnim";
  /// Room left for the pause button in the top right corner.
  static constexpr float kPauseButtonRoom = 170.0f;

  struct Parts {
    sl::GameObject* canvas = nullptr;
    sl::Text* banner = nullptr;
  };
  static Parts Build(sl::Scene& scene);
};

}  // namespace starlift
