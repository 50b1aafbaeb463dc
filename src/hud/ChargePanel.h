#pragma once
// What the shield, freeze and hyper-jump panels share: a stock of charges fed by pick-ups
// (1.0 is one charge), a tap that spends one charge on the rocket's effect, and a
// countdown image that empties in quarter-second steps over the effect's time, during
// which further taps are ignored.
#include "hud/CountdownParts.h"
#include "hud/PanelRefusal.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace starlift {

class ChargePanel : public sl::Component {
 public:
  static constexpr float kStep = 0.25f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Takes the parts of the panel contract and hides the countdown.
  void Start() override;
  /// Shows the stock, looks for the rocket until it has it, writes the whole charges.
  void Update() override;
  /// The panel's button: with a whole charge and no use running, spends it on the
  /// rocket's effect (even when the rocket then declines it) and shows the countdown.
  void onButtonClick();

  /// Stock in charges; pick-ups add to it. Never capped.
  float fillArea = 0.0f;
  /// A tap with nothing to spend dims the panel a moment and buzzes.
  PanelRefusal refusal;

 protected:
  /// Seconds one use lasts, read from the rocket when it is first found.
  virtual float UseSeconds(const RocketFly& rocket) const = 0;
  /// Calls the rocket's effect by name, with no delay.
  virtual void Fire(RocketFly& rocket) = 0;

 private:
  sl::Routine Countdown();

  float commonResTime = 0.0f;
  bool isActive = false;
  CountdownParts parts;
};

}  // namespace starlift
