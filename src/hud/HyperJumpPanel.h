#pragma once
// The hyper-jump panel (tagged "HyperJumpPanel"): a tap spends one charge on a hyper jump.
// Four pick-ups make a charge; the countdown lasts jumpTime, whatever the tuning.
#include "hud/ChargePanel.h"

namespace starlift {

class HyperJumpPanel : public ChargePanel {
  SL_COMPONENT(HyperJumpPanel)
 public:
  static constexpr const char* kTag = "HyperJumpPanel";

  /// Registers the operations tools may call by name.
  static void RegisterOperations();

 protected:
  float UseSeconds(const RocketFly& rocket) const override;
  void Fire(RocketFly& rocket) override;
};

}  // namespace starlift
