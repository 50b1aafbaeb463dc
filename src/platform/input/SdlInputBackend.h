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
};

}  // namespace sl
