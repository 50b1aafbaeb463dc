#pragma once
// Level six's day and night. As soon as the level starts, the sky's "_Exposure" and the
// main light fade to black in steps of 0.1 and 0.05 every 0.1 seconds; the night lasts
// `nightTime`, dawn brings both back the same way, and `nightWait` seconds of day later
// the next night falls. From each dusk to the end of that night's darkness a battery
// routine puts a flashlight battery ahead of the rocket every 3 seconds, since the
// rocket's flashlight is then the only light. The stop flag is looked at only when a
// night is due, so a retired level finishes its cycle and leaves the scene in daylight.
#include <memory>

#include "platform/core/Routine.h"

namespace starlift {

class LevelSix;

class NightCycle {
 public:
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kExposureStep = 0.1f;
  static constexpr float kIntensityStep = 0.05f;
  /// The main light's daylight intensity, where dawn stops.
  static constexpr float kDaylight = 1.0f;
  static constexpr float kBatterySeconds = 3.0f;
  /// A battery's height above the rocket, [kMinBatteryHeight, kMaxBatteryHeight).
  static constexpr int kMinBatteryHeight = 500;
  static constexpr int kMaxBatteryHeight = 700;

  /// The night routine, run on the level's controller; `level` keeps it alive.
  static sl::Routine Night(std::shared_ptr<LevelSix> level);
  /// One night's battery routine: ends at its first wake-up once the darkness is over.
  static sl::Routine Batteries(std::shared_ptr<LevelSix> level);
  /// One battery, at least its own mesh width inside the corridor's walls; draws x, then
  /// the height, then z.
  static void PlaceBattery(LevelSix& level);
};

}  // namespace starlift
