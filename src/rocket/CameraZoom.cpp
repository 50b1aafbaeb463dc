/*
 * Moves the camera's field of view one step per wait; BeginJump has to run before a jump's two
 * routines, as it picks the angle to return to.
 */
#include "rocket/CameraZoom.h"

#include "platform/render/Camera.h"
#include "rocket/RocketFly.h"

namespace starlift {

float CameraZoom::BeginJump(const sl::Camera* camera) {
  float startAngle = kJumpFieldOfView;
  // With a rest angle of 40 and a narrowing that has reached 52, a new jump gets 40 rather than
  // 52.
  if (camera != nullptr) startAngle = narrowing_ ? restAngle_ : camera->fieldOfView;
  ++ticket_;
  return startAngle;
}

sl::Routine CameraZoom::Widen(RocketFly& rocket) {
  for (;;) {
    sl::Camera* camera = rocket.rocket_camera.Get();
    if (camera == nullptr || camera->fieldOfView >= kJumpFieldOfView) co_return;
    camera->fieldOfView += kWidenStep;
    co_await sl::WaitSeconds{kZoomWait};
  }
}

sl::Routine CameraZoom::Narrow(RocketFly& rocket, float restAngle) {
  const int ticket = ticket_;
  narrowing_ = true;
  restAngle_ = restAngle;
  for (;;) {
    sl::Camera* camera = rocket.rocket_camera.Get();
    // A newer jump has taken the view over; it brings it back to the same rest angle.
    if (ticket != ticket_) co_return;
    if (camera == nullptr || camera->fieldOfView <= restAngle) break;
    camera->fieldOfView -= kNarrowStep;
    co_await sl::WaitSeconds{kZoomWait};
  }
  // Leaving through the ticket check skips this, so the rest angle stays valid for the newer jump.
  narrowing_ = false;
}

}  // namespace starlift
