#pragma once
// Routes pointers (fingers, the mouse, automation taps) to the widgets of a scene. Each
// pointer is followed on its own, so one finger can steer with the joystick while another
// taps a panel: a press goes to the widget under the pointer at press time and the rest
// of that pointer's life (moves, release, click) goes to the same widget. Positions are
// in canvas units (see Canvas::ScreenToCanvas).
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/ui/PointerHandler.h"

namespace sl {

class UiEventSystem : public SceneSystem {
 public:
  explicit UiEventSystem(Scene& scene) : scene_(&scene) {}

  /// How far (canvas units) a pointer travels before a scroll view takes it from a button.
  static constexpr float kDragThreshold = 12.0f;

  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  /// Lets go of one pointer / every pointer without clicking (focus lost).
  void CancelPointer(int pointerId);
  void CancelAll();
  bool IsDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

  /// The topmost tap target under a point: canvases from the last drawn, and inside each
  /// the last drawn widget first; only active, enabled graphics with raycastTarget count.
  /// nullptr when the point is over no widget.
  static GameObject* Raycast(const Scene& scene, Vector2 position);
  /// The component on `object` or its nearest ancestor (up to its canvas) that takes
  /// presses / drags, or nullptr.
  static Component* FindPressHandler(GameObject* object);
  static Component* FindDragHandler(GameObject* object);

 private:
  struct Pointer {
    Ref<Component> press;  // empty once released or cancelled by a drag
    Ref<Component> drag;
    Vector2 pressPosition{0.0f};
    bool dragging = false;
  };
  void Release(int pointerId, Vector2 position, bool cancelled);

  Scene* scene_;
  std::map<int, Pointer> pointers_;
};

}  // namespace sl
