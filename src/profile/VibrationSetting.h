#pragma once
// Whether the game buzzes on a crash, a pick-up, a power-up fired and a tap that cannot be
// answered: "Vibration" is "On" or "Off", on while absent or anything else. Read at the
// moment of each buzz.
namespace starlift {

class VibrationSetting {
 public:
  /// Buzz lengths, milliseconds.
  static constexpr int kCrash = 180;
  static constexpr int kPickUp = 35;
  static constexpr int kPowerUp = 60;
  static constexpr int kRefused = 25;

  static bool On();
  static void SetOn(bool on);
  /// A buzz of `milliseconds`, when the setting lets it.
  static void Pulse(int milliseconds);
};

}  // namespace starlift
