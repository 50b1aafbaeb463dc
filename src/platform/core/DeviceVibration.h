#pragma once
// The device's own vibration motor, where it has one: in a phone's browser the page's
// vibration (navigator.vibrate, where offered); on the desktop there is none (a gamepad's
// rumble goes through the input layer, Haptics).
namespace sl {

class DeviceVibration {
 public:
  /// Vibrates for about `milliseconds` (nothing where the device cannot).
  static void Vibrate(int milliseconds);
};

}  // namespace sl
