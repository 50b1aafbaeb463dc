/*
 * Lets tools tap buttons, hold the joystick and drag scroll views through the same UiEventSystem
 * that serves real pointers. Click and Drag first check that a touch at the widget's centre would
 * reach it, so a covered widget is not operated. Actions are passed to InputRecorder before they
 * take effect, except a joystick hold, which must be set to see whether it changed. A drag
 * outlives its call: it stays in drag_, and Tick moves it on until its time is up.
 */
#include "platform/input/UiAutomation.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventSystem.h"

namespace sl {

namespace {
struct DragState {
  Ref<ScrollRect> view;
  float startX = 0.0f, y = 0.0f, dx = 0.0f, seconds = 0.0f, elapsed = 0.0f;
};
DragState drag_;  // one automation drag at a time

// Centre of the widget, if a finger tapping there would reach `handler`.
std::optional<Vector2> ReachableCentre(GameObject& object, Component* handler, bool drag) {
  if (handler == nullptr || !handler->isActiveAndEnabled() || object.destroyed()) return std::nullopt;
  const Vector2 centre = RectTransform::FrameOf(&object).CanvasRect().center();
  GameObject* hit = UiEventSystem::Raycast(object.scene(), centre);
  // A press and a drag may be handled by different components above the object that was hit, so
  // the search has to match the gesture.
  Component* reached = drag ? UiEventSystem::FindDragHandler(hit) : UiEventSystem::FindPressHandler(hit);
  if (reached != handler) return std::nullopt;
  return centre;
}
}  // namespace

bool UiAutomation::Click(GameObject& object) {
  if (InputPlayer::toolsBlocked()) return false;
  // Recorded ahead of the checks, so a tap that is then refused is on the tape as well.
  InputRecorder::Click(object);
  Button* button = object.GetComponent<Button>();
  if (button == nullptr || !button->interactable) return false;
  const auto centre = ReachableCentre(object, button, false);
  if (!centre) return false;
  UiEventSystem& events = object.scene().System<UiEventSystem>();
  events.PointerDown(kClickPointer, *centre);
  events.PointerUp(kClickPointer, *centre);
  return true;
}

void UiAutomation::SetJoystick(float h, float v) {
  if (InputPlayer::toolsBlocked()) return;
  const std::optional<Vector2> before = Joystick::axesOverride();
  // The stored override is compared, not h and v, so a value that is stored unchanged is not
  // recorded again.
  Joystick::SetAxesOverride(h, v);
  // A pilot holds the stick anew every frame; only a change is input worth keeping.
  if (before != Joystick::axesOverride()) InputRecorder::Joystick(*Joystick::axesOverride());
}

void UiAutomation::ReleaseJoystick() {
  if (InputPlayer::toolsBlocked()) return;
  // Must be asked before the hold is cleared; letting go of nothing is not recorded.
  if (Joystick::axesOverride()) InputRecorder::ReleaseJoystick();
  Joystick::ClearAxesOverride();
}

bool UiAutomation::Drag(ScrollRect& view, float dx, float seconds) {
  if (InputPlayer::toolsBlocked()) return false;
  InputRecorder::Drag(view.gameObject(), dx, seconds);
  const auto centre = ReachableCentre(view.gameObject(), &view, true);
  if (!centre) return false;
  UiEventSystem& events = view.scene().System<UiEventSystem>();
  // The drags share one pointer id, so an earlier drag's pointer is cancelled before this one
  // presses.
  events.CancelPointer(kDragPointer);
  drag_ = DragState{Ref<ScrollRect>(view), centre->x, centre->y, dx, std::max(seconds, 0.0f), 0.0f};
  events.PointerDown(kDragPointer, *centre);
  // A zero or negative duration finishes within this call, leaving no drag in progress.
  if (drag_.seconds == 0.0f) Tick(view.scene());  // all at once
  return true;
}

bool UiAutomation::dragInProgress() { return static_cast<bool>(drag_.view); }

void UiAutomation::Tick(Scene& scene) {
  ScrollRect* view = drag_.view.Get();
  if (view == nullptr) {
    drag_.view.Reset();
    return;
  }
  // A tick from another scene neither moves the drag nor uses up its time.
  if (&view->scene() != &scene) return;
  drag_.elapsed += Time::unscaledDeltaTime;
  // Frame times summed in floats fall a hair short of the total: allow for it.
  const bool done = drag_.elapsed + 1e-5f >= drag_.seconds;
  // Testing `done` first also avoids dividing by zero seconds. A drag of 300 over 0.5 s is at
  // startX + 150 after 0.25 s, and the last step lands exactly on startX + dx.
  const float progress = done ? 1.0f : drag_.elapsed / drag_.seconds;
  const Vector2 position(drag_.startX + drag_.dx * progress, drag_.y);
  UiEventSystem& events = scene.System<UiEventSystem>();
  events.PointerMove(kDragPointer, position);
  if (done) {
    events.PointerUp(kDragPointer, position);
    drag_.view.Reset();
  }
}

// Drops the drag and the hold without recording a release, and works even while tools are blocked.
void UiAutomation::Reset() {
  drag_ = DragState{};
  Joystick::ClearAxesOverride();
}

}  // namespace sl
