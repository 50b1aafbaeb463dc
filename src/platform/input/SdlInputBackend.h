#pragma once
// Reads SDL's event queue and translates it into InputEvents. The only input code that
// knows SDL; does nothing while no SDL window system is running (headless runs).
#include <vector>

#include "platform/input/InputEvent.h"

namespace sl {

class SdlInputBackend {
 public:
  /// Appends every pending window-system event, translated.
  static void Poll(std::vector<InputEvent>& out);
  /// Closes the opened gamepads (before SDL shuts down).
  static void Shutdown();
  /// Rumbles every open gamepad that can for `milliseconds` (nothing without one).
  static void Rumble(int milliseconds);

  /// Whether SDL's event queue runs (a window, or StartEvents).
  static bool Running();
  /// Puts a key press or release into SDL's event queue as the keyboard would, so it takes
  /// the window's own path, translation included. False when the queue does not run.
  static bool PushKey(InputKey key, bool down);
  /// Runs SDL's event queue without a window (tests of the window's input path), and stops
  /// it again. Start is false, with one log line, when SDL cannot start it.
  static bool StartEvents();
  static void StopEvents();
};

}  // namespace sl
