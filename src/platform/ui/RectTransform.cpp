/*
 * Turns anchors, pivots and offsets into frames that map a widget's own units to canvas units.
 * Frames are worked out on demand: FrameOf climbs to the nearest canvas and composes the
 * placements on the way back down. Nothing is cached here, so a changed field shows in the next
 * query. Size, space and position read their fields through Current, which picks the portrait or
 * the wide set.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace sl {

namespace {
struct ParentInfo {
  UiFrame frame;
  Vector2 pivot{0.0f};  // the parent's pivot as a fraction of its rect
};

ParentInfo ParentOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  ParentInfo info{RectTransform::FrameOf(parent), Vector2(0.0f)};
  // Objects with neither component are passed over, as in FrameOf, so the pivot belongs to the
  // same rect as info.frame.
  for (const GameObject* p = parent; p; p = p->parent()) {
    if (p->GetComponent<Canvas>()) {
      info.pivot = Vector2(0.5f);  // a canvas is placed about its centre
      break;
    }
    if (auto* rt = p->GetComponent<RectTransform>()) {
      info.pivot = rt->UsesWide() ? rt->widePivot : rt->pivot;
      break;
    }
  }
  return info;
}
}  // namespace

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  pivot = Vector2(0.5f);
  anchoredPosition = Vector2(0.0f);
  sizeDelta = Vector2(-2.0f * inset);
  return *this;
}

RectTransform& RectTransform::PlaceWide(Vector2 anchor, Vector2 position, Vector2 size, float scale) {
  wide = true;
  wideAnchorMin = wideAnchorMax = widePivot = anchor;
  wideAnchoredPosition = position;
  wideSizeDelta = size;
  wideScale = scale;
  return *this;
}

bool RectTransform::UsesWide() const { return wide && Canvas::Wide(); }

RectTransform::Placement RectTransform::Current() const {
  if (UsesWide()) return {wideAnchorMin, wideAnchorMax, widePivot, wideSizeDelta, wideAnchoredPosition};
  return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition};
}

// Stretched with an inset of 10 in a parent 1000 wide: 1 * 1000 - 20 = 980. Equal anchors leave
// sizeDelta alone.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  const Placement p = Current();
  return (p.anchorMax - p.anchorMin) * parentSize + p.sizeDelta;
}

Vector2 RectTransform::AnchorReference(const Placement& p, Vector2 parentSize) const {
  return (p.anchorMin + (p.anchorMax - p.anchorMin) * p.pivot) * parentSize;
}

UiSpace RectTransform::SpaceIn(Vector2 parentSize) const {
  const Placement p = Current();
  const Vector2 scale = Vector2(transform().localScale.x, transform().localScale.y) * PlacementScale();
  // Scaling keeps the pivot still, so the corner is found by stepping back from it. Parent 1000
  // wide, anchors and pivot 0.5, size 200, scale 2: pivot at 500, corner at 500 - 2 * 100 = 300.
  const Vector2 pivotInParent = AnchorReference(p, parentSize) + p.anchoredPosition;
  return {pivotInParent - scale * (p.pivot * SizeIn(parentSize)), scale};
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  return {parent.space.Then(SpaceIn(parent.size)), SizeIn(parent.size)};
}

UiFrame RectTransform::FrameOf(const GameObject* object) {
  for (const GameObject* go = object; go; go = go->parent()) {
    // Tested before RectTransform, so a canvas that also has one still gives the root frame.
    if (go->GetComponent<Canvas>()) return Canvas::RootFrame();
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->FrameIn(FrameOf(go->parent()));
  }
  return {};
}

Vector2 RectTransform::localPosition() const {
  const ParentInfo parent = ParentOf(gameObject());
  const Vector2 parentSize = parent.frame.size;
  const Placement p = Current();
  return AnchorReference(p, parentSize) + p.anchoredPosition - parent.pivot * parentSize;
}

// Solves localPosition for the anchored position, and writes it to the placement in use; the other
// one keeps its own.
void RectTransform::SetLocalPosition(Vector2 position) {
  const ParentInfo parent = ParentOf(gameObject());
  const Vector2 parentSize = parent.frame.size;
  Vector2& moved = UsesWide() ? wideAnchoredPosition : anchoredPosition;
  moved = position + parent.pivot * parentSize - AnchorReference(Current(), parentSize);
}

}  // namespace sl
