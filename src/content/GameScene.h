#pragma once
// The game scene (build index 1): the run controller, the camera that follows the rocket
// up the tunnel, the main light, the starry sky, the dust that streams past and the HUD.
#include "platform/core/Scene.h"

namespace starlift {

class GameScene {
 public:
  /// The camera looks up the tunnel (+Y) with the picture's up toward -Z and its right
  /// toward +X, so the stick moves the rocket the way it points.
  static constexpr float kCameraTilt = -90.0f;
  static constexpr float kFieldOfView = 50.0f;
  /// Far enough to see the planets that appear 2000 above the rocket.
  static constexpr float kFarClip = 4200.0f;
  /// What passes between the camera and the rocket (15 units above it) fades out instead of
  /// filling the picture: fully drawn while its box is kNearFadeEnd or more from the camera,
  /// gone at kNearFadeStart. A pick-up's 22-unit trigger keeps it alive until it has passed
  /// the camera, so without this a canister crosses the lens.
  static constexpr float kNearFadeStart = 7.0f;
  static constexpr float kNearFadeEnd = 14.0f;

  static void Build(sl::Scene& scene);
};

}  // namespace starlift
