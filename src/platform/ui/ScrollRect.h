#pragma once
// A scroll view: a finger drags the `content` rect inside this widget's rect; released, the
// content glides on with its velocity, slowing by decelerationRate, unless inertia is off.
// Time is real time (the view scrolls in a paused game too).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace sl {

class ScrollRect : public Component, public PointerHandler {
  SL_COMPONENT(ScrollRect)
 public:
  enum class MovementType {
    Unrestricted,  // the content goes wherever it is pushed (the carousel snaps it itself)
    Elastic,       // pulled past its edges it stretches, and springs back on release
    Clamped,       // never leaves the view
  };

  void Reflect(FieldVisitor& v) override;

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Unrestricted;
  /// Seconds an elastic view takes (roughly) to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity kept after one second of gliding (0 stops at once).
  float decelerationRate = 0.135f;
  /// Content units per second; follows the finger while dragging, then decays.
  Vector2 velocity{0.0f};

  Event<> onBeginDrag;
  Event<> onEndDrag;

  bool dragging() const { return dragPointer_ >= 0; }

  /// How far the content must move (in its parent's units) to be back within the view,
  /// with the content at `position`. Zero when it already is.
  Vector2 BoundsOffset(Vector2 position) const;

  bool HandlesDrag() const override { return true; }
  void OnPotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;
  void OnDisable() override { dragPointer_ = -1; }

 private:
  bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }
  Vector2 CanvasToContentParent(Vector2 canvasDelta) const;

  int dragPointer_ = -1;
  Vector2 pointerStart_{0.0f};
  Vector2 contentStart_{0.0f};
  Vector2 previousPosition_{0.0f};
};

}  // namespace sl
