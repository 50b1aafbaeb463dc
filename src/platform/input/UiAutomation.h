#pragma once
// Taps, steering and drags for the automation protocol and tests. They go through the
// same event system as a finger, so only what a player could reach responds.
namespace sl {

class GameObject;
class Scene;
class ScrollRect;

class UiAutomation {
 public:
  /// Pointer ids of automation, clear of the mouse (0) and fingers (from 1).
  static constexpr int kClickPointer = 900;
  static constexpr int kDragPointer = 901;

  /// Taps the centre of the object's button: press and release through the event system.
  /// False (and nothing pressed) when the object has no active, enabled, interactable
  /// button, is not on an active canvas, or another widget covers its centre.
  static bool Click(GameObject& object);
  /// Holds the joystick axes at (h, v) until changed or released.
  static void SetJoystick(float h, float v);
  static void ReleaseJoystick();
  /// Presses the centre of the scroll view now, moves dx canvas units to the right evenly
  /// over `seconds` of real time (one step per frame, see Tick), then releases. False when
  /// the view is not active or a tap at its centre would not reach it. A new drag
  /// replaces one in progress.
  static bool Drag(ScrollRect& view, float dx, float seconds);
  static bool dragInProgress();
  /// Moves a drag in progress by this frame's real time; called by the input step.
  static void Tick(Scene& scene);
  static void Reset();
};

}  // namespace sl
