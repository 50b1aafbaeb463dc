#include "rocket/CameraMoving.h"

#include "platform/core/GameObject.h"

namespace starlift {

void CameraMoving::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(isBlackHoleAttraction);
  SL_FIELD(offset);
}

void CameraMoving::Start() {
  isBlackHoleAttraction = false;
  offset = kOffset;
}

void CameraMoving::Update() {
  sl::Transform& self = transform();
  if (isBlackHoleAttraction) {
    // Per frame, not per second: the sinking follows the frame rate, paused or not.
    sl::Vector3 p = self.position();
    p.y -= kSinkPerFrame;
    self.SetPosition(p);
  } else if (sl::GameObject* target = rocket.Get()) {
    self.SetPosition(target->transform().position() + offset);
  }
}

}  // namespace starlift
