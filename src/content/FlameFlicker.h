#pragma once
// Makes an exhaust flame live: its length and width waver a little, smoothly, frame by
// frame (on game time, so a paused game holds the flame still).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace starlift {

class FlameFlicker : public sl::Component {
  SL_COMPONENT(FlameFlicker)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  /// How far the length strays from the flame's own, as a fraction.
  float amount = 0.14f;
  /// Wavers per second.
  float rate = 9.0f;

 private:
  sl::Vector3 restScale{1.0f};
};

}  // namespace starlift
