#pragma once
// The first-run hints over the game scene's HUD: a canvas above the HUD and the pause menu
// with a dimmed overlay that takes every tap, a frame around the joystick, the fuel gauge
// and each of the four power-up buttons, a callout beside each, and "Tap to start".
#include "platform/core/Scene.h"

namespace starlift {

class HintOverlayUi {
 public:
  static constexpr int kSortOrder = 20;
  /// The overlay tools and pilots tap to let the run go.
  static constexpr const char* kOverlay = "HintCanvas/HintOverlay";

  /// Builds the hints for the HUD under `hud` (its joystick, gauge and panels by name).
  static void Build(sl::Scene& scene, sl::GameObject& hud);
};

}  // namespace starlift
