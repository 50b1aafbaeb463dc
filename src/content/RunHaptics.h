#pragma once
// The run felt in the hand: a buzz when a crash ends it and a short one when fuel, a
// battery or a power-up is taken (VibrationSetting decides whether). Presentation only.
#include "platform/core/Component.h"

namespace starlift {

class RunHaptics : public sl::Component {
  SL_COMPONENT(RunHaptics)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  /// Follows the rocket's crash and pick-up events.
  void Start() override;
};

}  // namespace starlift
