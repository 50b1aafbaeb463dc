/*
 * Turns the rocket's crash and pick-up events into vibration pulses through listeners added in
 * Start; without a RocketFly beside it, it does nothing.
 */
#include "content/RunHaptics.h"

#include "platform/core/GameObject.h"
#include "profile/VibrationSetting.h"
#include "rocket/RocketFly.h"

namespace starlift {

void RunHaptics::Reflect(sl::FieldVisitor& /*v*/) {}

void RunHaptics::Start() {
  RocketFly* fly = GetComponent<RocketFly>();
  if (fly == nullptr) return;
  fly->CrashEvent.Add([] { VibrationSetting::Pulse(VibrationSetting::kCrash); });
  fly->PickUpEvent.Add([] { VibrationSetting::Pulse(VibrationSetting::kPickUp); });
}

}  // namespace starlift
