#pragma once
// The player's input for the frame loop's first step: window events become pointers for
// the UI (several fingers at once; the mouse is one finger), keyboard and gamepad steering
// axes, and one-frame requests (pause, full screen) that the game reads.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace sl {

class Scene;

/// What the player is holding at a moment (keys, gamepad stick, a tool's joystick hold)
/// and whether the window has focus: where a recording starts, so its replay starts alike.
struct InputSnapshot {
  unsigned keysHeld = 0;  // one bit per InputKey
  Vector2 stick{0.0f};
  int stickDevice = -1;
  std::optional<Vector2> joystickOverride;
  bool hasFocus = true;
};

class Input {
 public:
  /// Makes ProcessFrame the engine's input step.
  static void Install();
  /// Step 1 of a frame: clears last frame's requests, reads the window system's events
  /// (when a window is up) and queued events, routes pointers to the scene's widgets
  /// (button clicks run here) and advances automation drags.
  static void ProcessFrame(Scene& scene);
  /// Queues an event for the next ProcessFrame (tests, tools).
  static void Feed(const InputEvent& event);
  /// Presses (`down`) or lets go of a key as the keyboard would, for the next ProcessFrame:
  /// through SDL's event queue while it runs (the window's own path), else queued directly.
  static void Key(InputKey key, bool down);
  /// Handles an event now.
  static void Dispatch(Scene& scene, const InputEvent& event);

  /// Keyboard arrows / WASD and the gamepad's left stick: -1..1 each, up and right
  /// positive, never longer than 1 (a diagonal is no faster than the on-screen stick).
  static Vector2 axes();
  /// Escape or the gamepad's start button was pressed this frame.
  static bool pauseRequested() { return pauseRequested_; }
  /// Enter, Space or the gamepad's A button was pressed this frame (menus press the
  /// highlighted button).
  static bool submitRequested() { return submitRequested_; }
  /// Escape or the gamepad's B button was pressed this frame (menus go back a panel).
  static bool backRequested() { return backRequested_; }
  /// F11 was pressed this frame.
  static bool fullscreenRequested() { return fullscreenRequested_; }
  /// The window lost focus this frame (Application::hasFocus tells whether it has it now).
  static bool focusLost() { return focusLost_; }

  /// Gamepad sticks closer to the centre than this read as 0.
  static constexpr float kStickDeadZone = 0.2f;

  /// Forgets held keys, sticks, queued events and requests (scene reset, tests).
  static void Reset();

  static InputSnapshot Snapshot();
  /// Holds what the snapshot held; queued events and this frame's requests are dropped.
  static void Restore(const InputSnapshot& snapshot);

 private:
  static bool KeyHeld(InputKey key);

  static inline std::vector<InputEvent> queue_;
  static inline unsigned keysHeld_ = 0;  // one bit per InputKey
  static inline Vector2 stick_{0.0f};
  static inline int stickDevice_ = -1;
  static inline bool pauseRequested_ = false;
  static inline bool submitRequested_ = false;
  static inline bool backRequested_ = false;
  static inline bool fullscreenRequested_ = false;
  static inline bool focusLost_ = false;
};

}  // namespace sl
