/*
 * Turns pointer presses, moves and releases into widget events. PointerDown finds the topmost
 * graphic that takes taps and, from there up to its canvas, the nearest press and drag handlers;
 * these are stored per pointer id and get the later events wherever the pointer goes. A drag past
 * the threshold takes the gesture away from a separate press handler. Handlers may destroy widgets
 * or change the pointer table, so the code works on copied references and resolves them again
 * between calls.
 */
#include "platform/ui/UiEventSystem.h"

#include <utility>

#include <glm/geometric.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"

namespace sl {

namespace {
// The handler behind a reference while its object exists, hidden or not.
PointerHandler* Existing(const Ref<Component>& ref) { return dynamic_cast<PointerHandler*>(ref.Get()); }

// The handler behind a reference while it is active, or nullptr.
PointerHandler* Live(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c != nullptr && c->isActiveAndEnabled() ? Existing(ref) : nullptr;
}

// The nearest object wins, and the canvas itself is still searched before the climb ends. A null
// object gives nullptr, so a missed raycast needs no check.
template <class Wants>
Component* FindHandler(GameObject* object, Wants wants) {
  for (GameObject* go = object; go; go = go->parent()) {
    for (auto& c : go->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && wants(*h)) return c.get();
    }
    if (go->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool TakesTaps(const GameObject& go) {
  for (auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled())
      return true;
  return false;
}
}  // namespace

// Both lists are walked backwards, so the canvas drawn last is tried first. The first hit ends the
// search even without a handler, which lets a plain picture shield what lies behind it.
GameObject* UiEventSystem::Raycast(const Scene& scene, Vector2 position) {
  const auto canvases = UiTree::CanvasesInDrawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const auto nodes = UiTree::Flatten((*it)->gameObject());
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
      if (TakesTaps(*n->object) && n->frame.CanvasRect().Contains(position)) return n->object;
  }
  return nullptr;
}

Component* UiEventSystem::FindPressHandler(GameObject* object) {
  return FindHandler(object, [](const PointerHandler& h) { return h.HandlesPress(); });
}

Component* UiEventSystem::FindDragHandler(GameObject* object) {
  return FindHandler(object, [](const PointerHandler& h) { return h.HandlesDrag(); });
}

void UiEventSystem::PointerDown(int pointerId, Vector2 position) {
  if (IsDown(pointerId)) Release(pointerId, position, true);  // its release was lost
  GameObject* hit = Raycast(*scene_, position);
  Pointer p;
  p.press = Ref<Component>(FindPressHandler(hit));
  p.drag = Ref<Component>(FindDragHandler(hit));
  p.pressPosition = position;
  // Stored before the handlers run, so one that cancels this pointer finds it.
  pointers_[pointerId] = p;
  const PointerEvent e{pointerId, position, position};
  // Handlers may change the UI (or press again); work from the copy taken above.
  if (PointerHandler* h = Live(p.press)) h->OnPointerDown(e);
  if (PointerHandler* h = Live(p.drag)) h->OnPotentialDrag(e);
}

void UiEventSystem::PointerMove(int pointerId, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  const Ref<Component> drag = p.drag;
  const PointerEvent e{pointerId, position, p.pressPosition};
  if (!p.dragging) {
    if (!Live(drag)) return;
    // A widget that takes both, such as a slider, follows the first move without a threshold and
    // keeps its press.
    const bool ownDrag = drag == p.press.Get();
    if (!ownDrag && glm::distance(position, p.pressPosition) < kDragThreshold) return;
    p.dragging = true;
    Ref<Component> cancelled;
    // Emptying p.press keeps Release from sending a second OnPointerUp or a click.
    if (!ownDrag) std::swap(cancelled, p.press);
    // `p` is not touched below: a handler may release pointers.
    if (PointerHandler* h = Live(cancelled)) h->OnPointerUp(e, true);
    if (PointerHandler* h = Live(drag)) h->OnBeginDrag(e);
  }
  if (PointerHandler* h = Live(drag)) h->OnDrag(e);
}

void UiEventSystem::PointerUp(int pointerId, Vector2 position) {
  if (IsDown(pointerId)) Release(pointerId, position, false);
}

void UiEventSystem::CancelPointer(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it != pointers_.end()) Release(pointerId, it->second.pressPosition, true);
}

// Takes the first entry anew each time, as handlers may change the map in between.
void UiEventSystem::CancelAll() {
  while (!pointers_.empty()) CancelPointer(pointers_.begin()->first);
}

void UiEventSystem::Release(int pointerId, Vector2 position, bool cancelled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so a nested release of the same id does nothing.
  const Pointer p = it->second;
  pointers_.erase(it);
  const PointerEvent e{pointerId, position, p.pressPosition};
  // Ends reach widgets hidden meanwhile too, so none is left thinking it is held.
  if (p.dragging)
    if (PointerHandler* h = Existing(p.drag)) h->OnEndDrag(e);
  // Resolved after OnEndDrag, which may have destroyed the widget.
  PointerHandler* press = Existing(p.press);
  if (press == nullptr) return;
  // A widget hidden during the press gets its release marked as cancelled and no click.
  const bool clickable = !cancelled && Live(p.press) != nullptr;
  press->OnPointerUp(e, !clickable);
  // A click needs the release over the widget that took the press.
  if (clickable && FindPressHandler(Raycast(*scene_, position)) == p.press.Get())
    if (PointerHandler* h = Live(p.press)) h->OnPointerClick(e);
}

}  // namespace sl
