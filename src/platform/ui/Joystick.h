#pragma once
// The on-screen stick: sits on the background widget, with a knob child that follows the
// finger within the travel radius. Each axis is the knob's offset over the radius, -1..1,
// 0 at rest; up and right are positive. While no finger holds it, the keyboard (arrows,
// WASD) and a gamepad's left stick drive the same axes; an automation override beats all.
#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace sl {

class Joystick : public Component, public PointerHandler {
  SL_COMPONENT(Joystick)
 public:
  Joystick() = default;
  Joystick(const Joystick& other);  // a copy is not held by any finger
  void Reflect(FieldVisitor& v) override;

  /// The knob; the joystick places it (anchored at the background's centre).
  Ref<RectTransform> knob;
  /// Knob travel in the background's units; 0: half the background's width less half the
  /// knob's.
  float travelRadius = 0.0f;

  float Horizontal() const { return axes().x; }
  float Vertical() const { return axes().y; }
  Vector2 axes() const;
  bool held() const { return pointer_ >= 0; }
  float radius() const;

  /// Holds both axes of every joystick at (h, v), clamped to -1..1, until cleared.
  static void SetAxesOverride(float h, float v);
  static void ClearAxesOverride();
  static std::optional<Vector2> axesOverride() { return override_; }
  /// Where the keys and gamepads steer from while no finger holds the stick. The input
  /// module, which sits above the UI, plugs in its axes; without it only fingers and the
  /// override steer.
  static void SetDeviceAxes(Vector2 (*source)()) { deviceAxes_ = source; }

  /// Axes for a knob offset (canvas y down) and a travel radius: the offset is clamped to
  /// the radius, and up is positive.
  static Vector2 AxesFromOffset(Vector2 offset, float radius);

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool cancelled) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Follow(Vector2 position);
  void PlaceKnob(Vector2 axesValue);

  int pointer_ = -1;
  Vector2 fingerAxes_{0.0f};
  static inline std::optional<Vector2> override_;
  static inline Vector2 (*deviceAxes_)() = nullptr;
};

}  // namespace sl
