/*
 * Supplies the shield's part of a charge panel: how long a use lasts, read from the rocket's
 * present values, and the deferred call to RocketFly::Shield.
 */
#include "hud/ShieldPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Operations.h"
#include "rocket/RocketFly.h"

namespace starlift {

void ShieldPanel::RegisterOperations() {
  sl::Operations::Register<ShieldPanel>("onButtonClick", &ShieldPanel::onButtonClick);
}

float ShieldPanel::UseSeconds(const RocketFly& rocket) const {
  return rocket.shieldTime * rocket.resourceTime;
}

void ShieldPanel::Fire(RocketFly& rocket) { sl::Defer(&rocket, &RocketFly::Shield); }

}  // namespace starlift
