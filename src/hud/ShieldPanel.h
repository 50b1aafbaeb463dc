#pragma once
// The shield panel (tagged "ShieldPanel"): a tap spends one charge on the rocket's shield.
// Two shield pick-ups make a charge; the countdown lasts shieldTime x resourceTime.
#include "hud/ChargePanel.h"

namespace starlift {

class ShieldPanel : public ChargePanel {
  SL_COMPONENT(ShieldPanel)
 public:
  static constexpr const char* kTag = "ShieldPanel";

  /// Registers the operations tools may call by name.
  static void RegisterOperations();

 protected:
  float UseSeconds(const RocketFly& rocket) const override;
  void Fire(RocketFly& rocket) override;
};

}  // namespace starlift
