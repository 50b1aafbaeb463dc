#pragma once
// The five power-up panels of the game HUD, in the bottom right corner within reach of
// the right thumb while the left one steers: shield, freeze and hyper jump in a column at
// the edge, the flashlight switch and the booster beside it.
//
// Every panel follows the panel contract (hierarchy order, active objects only): the panel
// itself with its face (image 0, and the button), the stock fill (image 1, filling from the
// bottom), the countdown (object and image 2, a pie that empties over the use; not on the
// flashlight), the icon, and the count or "on"/"off" label (the panel's first label). The
// timed panels' count label sits on their charge badge; the booster and the flashlight have
// a badge of their own after their first label. PanelLook gives each its lit or dim look.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace starlift {

class PowerUpPanels {
 public:
  static constexpr float kPanelSize = 176.0f;
  /// From one panel to the next.
  static constexpr float kPitch = 200.0f;
  /// The charge badge's disc, over the panel's top right corner.
  static constexpr float kBadgeSize = 72.0f;

  static constexpr sl::Color32 kShieldColor{60, 200, 255, 190};
  static constexpr sl::Color32 kFreezeColor{150, 220, 255, 190};
  static constexpr sl::Color32 kHyperJumpColor{168, 96, 255, 190};
  static constexpr sl::Color32 kBoosterColor{255, 176, 46, 200};
  static constexpr sl::Color32 kFlashlightColor{255, 226, 110, 190};

  /// Builds the panels under the HUD's canvas, after the rocket's own labels and images.
  static void Build(sl::GameObject& canvas);
};

}  // namespace starlift
