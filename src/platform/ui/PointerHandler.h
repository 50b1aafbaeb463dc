#pragma once
// What a widget component implements to receive pointers (fingers, the mouse, automation
// taps) from the UiEventSystem. Positions are in canvas units.
#include "platform/core/Math.h"

namespace sl {

struct PointerEvent {
  int pointerId = 0;
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  /// Takes presses: receives down, up and click (buttons, the joystick, sliders).
  virtual bool HandlesPress() const { return false; }
  /// Takes drags (scroll views, the joystick, sliders). When the same component takes the
  /// press, the drag starts with the first move; otherwise only once the pointer has
  /// travelled past the drag threshold, and the press is then cancelled (a finger that
  /// scrolls a carousel does not tap the panel it started on).
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  /// `cancelled`: a drag took the pointer over, or the pointer was lost (focus, scene).
  virtual void OnPointerUp(const PointerEvent& /*e*/, bool /*cancelled*/) {}
  /// Released over the widget it was pressed on.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}

  /// A pointer went down somewhere this component could drag (a scroll view stops gliding).
  virtual void OnPotentialDrag(const PointerEvent& /*e*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace sl
