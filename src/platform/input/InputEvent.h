#pragma once
// One thing the player did, in our own terms (the window system's events are translated
// into these, and tests and tools can feed them directly).
#include "platform/core/Math.h"

namespace sl {

/// The keys the game listens to.
enum class InputKey { Left, Right, Up, Down, W, A, S, D, Escape, F11, Enter };

/// Their names, in the enum's order (the automation protocol's "key" command).
inline constexpr const char* kInputKeyNames[] = {"Left", "Right", "Up", "Down", "W", "A",
                                                 "S", "D", "Escape", "F11", "Enter"};

struct InputEvent {
  enum class Type {
    PointerDown,   // a finger touched, or the left mouse button went down
    PointerMove,
    PointerUp,
    KeyDown,       // not sent again for key repeats
    KeyUp,
    GamepadStick,  // a gamepad's left stick moved
    GamepadPause,  // a gamepad's start button
    GamepadSubmit,  // a gamepad's A (south) button: press the highlighted menu button
    GamepadBack,    // a gamepad's B (east) button: back out of a menu panel
    GamepadRemoved,
    FocusLost,
    FocusGained,
    Quit,          // the window was closed
  };

  Type type = Type::PointerMove;
  /// The mouse is pointer 0; fingers are numbered from 1 while they touch.
  int pointerId = 0;
  /// Pointer position in window pixels, top-left origin.
  Vector2 position{0.0f};
  /// The window's size in pixels, to place the pointer on the canvas.
  Vector2 screenSize{0.0f};
  InputKey key = InputKey::Escape;
  /// Left stick, each axis -1..1, up and right positive.
  Vector2 stick{0.0f};
  /// Which gamepad.
  int device = 0;
};

}  // namespace sl
