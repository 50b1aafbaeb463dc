#pragma once
// Keeps the screen from dimming and locking while the player flies without touching it (the
// stick held still, a gamepad): in the browser through the Screen Wake Lock API where
// offered; the desktop's window keeps the screen saver off by itself.
namespace sl {

class ScreenAwake {
 public:
  /// true while a run goes on, false when it ends.
  static void Hold(bool awake);
};

}  // namespace sl
