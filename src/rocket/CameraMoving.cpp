#include "rocket/CameraMoving.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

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
  const sl::Vector3 shaken = self.position();
  sl::Vector3 p = shaken - shakeOffset;  // where the rule left the camera last frame
  if (isBlackHoleAttraction) {
    // Per frame, not per second: the sinking follows the frame rate, paused or not.
    p.y -= kSinkPerFrame;
  } else if (sl::GameObject* target = rocket.Get()) {
    p = target->transform().position() + offset;
  }
  shakeOffset = sl::Vector3(0.0f);
  if (shakeLeft > 0.0f) {
    shakeLeft = std::max(shakeLeft - sl::Time::deltaTime, 0.0f);
    // Across the picture (the camera looks up +Y): a quick wobble on X and Z that dies away.
    const float t = shakeLength - shakeLeft;
    const float strength = shakeAmplitude * (shakeLeft / shakeLength) * (shakeLeft / shakeLength);
    shakeOffset = strength * sl::Vector3(std::sin(t * 71.0f), 0.0f, std::sin(t * 53.0f + 1.7f));
  }
  if (p + shakeOffset != shaken) self.SetPosition(p + shakeOffset);
}

void CameraMoving::Shake(float seconds, float amplitude) {
  if (!(seconds > 0.0f)) return;
  shakeLength = shakeLeft = seconds;
  shakeAmplitude = amplitude;
}

}  // namespace starlift
