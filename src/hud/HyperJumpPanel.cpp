/*
 * Fits the shared charge panel to the hyper jump: the base handles stock and taps, and takes the
 * countdown length and deferred effect from here.
 */
#include "hud/HyperJumpPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Operations.h"
#include "rocket/RocketFly.h"

namespace starlift {

void HyperJumpPanel::RegisterOperations() {
  sl::Operations::Register<HyperJumpPanel>("onButtonClick", &HyperJumpPanel::onButtonClick);
}

float HyperJumpPanel::UseSeconds(const RocketFly& rocket) const {
  return rocket.jumpTime;
}

void HyperJumpPanel::Fire(RocketFly& rocket) { sl::Defer(&rocket, &RocketFly::HyperJump); }

}  // namespace starlift
