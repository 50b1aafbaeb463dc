#pragma once
// The freeze panel (tagged "FreezePanel"): a tap spends one charge on freezing the tank.
// Each freeze pick-up is a charge; the countdown lasts freezeTime x resourceTime.
#include "hud/ChargePanel.h"

namespace starlift {

class FreezePanel : public ChargePanel {
  SL_COMPONENT(FreezePanel)
 public:
  static constexpr const char* kTag = "FreezePanel";

  /// Registers the operations tools may call by name.
  static void RegisterOperations();

 protected:
  float UseSeconds(const RocketFly& rocket) const override;
  void Fire(RocketFly& rocket) override;
};

}  // namespace starlift
