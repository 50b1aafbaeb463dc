#pragma once
// The hyper jump's camera zoom: the jump widens the main camera to 60 degrees, 0.5 a frame,
// and narrows it back to where it was, 1 degree a frame. Back-to-back jumps share one rest
// angle, so they never leave the camera wider than it was.
#include "platform/core/Routine.h"

namespace sl {
class Camera;
}

namespace starlift {

class RocketFly;

class CameraZoom {
 public:
  static constexpr float kJumpFieldOfView = 60.0f;
  static constexpr float kWidenStep = 0.5f;
  static constexpr float kNarrowStep = 1.0f;
  /// A wait of 0.01 s lasts at least a frame: one step per frame.
  static constexpr float kZoomWait = 0.01f;

  /// A jump starts: where its view returns to (the rest angle of a narrowing still under
  /// way, else the camera's angle), and any running narrowing gives way to it.
  float BeginJump(const sl::Camera* camera);
  sl::Routine Widen(RocketFly& rocket);
  sl::Routine Narrow(RocketFly& rocket, float restAngle);

 private:
  /// Counts the jumps' widenings: a narrowing gives way when a newer jump widens the view.
  int ticket_ = 0;
  /// Where a running narrowing will leave the camera.
  float restAngle_ = 0.0f;
  bool narrowing_ = false;
};

}  // namespace starlift
