/*
 * Fits the shared charge panel to freezing: the base handles stock, tap and countdown, and asks
 * here for the length and the deferred Freeze call.
 */
#include "hud/FreezePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Operations.h"
#include "rocket/RocketFly.h"

namespace starlift {

void FreezePanel::RegisterOperations() {
  sl::Operations::Register<FreezePanel>("onButtonClick", &FreezePanel::onButtonClick);
}

float FreezePanel::UseSeconds(const RocketFly& rocket) const {
  return rocket.freezeTime * rocket.resourceTime;
}

void FreezePanel::Fire(RocketFly& rocket) { sl::Defer(&rocket, &RocketFly::Freeze); }

}  // namespace starlift
