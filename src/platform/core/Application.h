#pragma once
// Process-level switches the game may flip.
namespace sl {

class Application {
 public:
  /// Ends the frame loop after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }
  /// The window lost focus (the game pauses a run); set by the platform layer each frame.
  static inline bool hasFocus = true;

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace sl
