#pragma once
// Placement of a widget inside its parent's rectangle, in canvas units (y down):
// anchors are fractions of the parent's rect ((0,0) top-left, (1,1) bottom-right), the
// pivot a fraction of the widget's own rect. The widget's size is the anchors' span plus
// sizeDelta; anchoredPosition moves the pivot from the anchors' reference point. The
// object's Transform.localScale scales the widget about its pivot (so animations can pop
// a label); its localPosition and rotation are not used by the UI.
// A widget may have a second placement for wide (landscape) windows (Canvas::Wide): a screen
// laid out as one tall column in portrait puts its parts side by side there. That placement
// may also scale the widget and everything in it; its texts are still drawn sharp.
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace sl {

/// Where a widget is: its own units to canvas units, and its unscaled size.
struct UiFrame {
  UiSpace space;
  Vector2 size{0.0f};
  UiRect CanvasRect() const { return space.Rect(size); }
};

class RectTransform : public Component {
  SL_COMPONENT(RectTransform)
 public:
  void Reflect(FieldVisitor& v) override {
    SL_FIELD(anchorMin);
    SL_FIELD(anchorMax);
    SL_FIELD(pivot);
    SL_FIELD(sizeDelta);
    SL_FIELD(anchoredPosition);
    SL_FIELD(wide);
    SL_FIELD(wideAnchorMin);
    SL_FIELD(wideAnchorMax);
    SL_FIELD(widePivot);
    SL_FIELD(wideSizeDelta);
    SL_FIELD(wideAnchoredPosition);
    SL_FIELD(wideScale);
  }

  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 sizeDelta{100.0f};
  Vector2 anchoredPosition{0.0f};

  /// The placement in a wide window, used instead of the five above when `wide` is set.
  bool wide = false;
  Vector2 wideAnchorMin{0.5f};
  Vector2 wideAnchorMax{0.5f};
  Vector2 widePivot{0.5f};
  Vector2 wideSizeDelta{100.0f};
  Vector2 wideAnchoredPosition{0.0f};
  /// Scales the widget about its pivot in a wide window, on top of Transform.localScale.
  float wideScale = 1.0f;

  /// Fixed size at a point of the parent: anchors and pivot at `anchor`.
  RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size);
  /// Fills the parent's rect, inset by `inset` on every side.
  RectTransform& Stretch(float inset = 0.0f);
  /// The placement in a wide window: fixed size at a point of the parent, as Place, scaled
  /// by `scale`.
  RectTransform& PlaceWide(Vector2 anchor, Vector2 position, Vector2 size, float scale = 1.0f);
  /// The same size as in portrait, somewhere else in a wide window.
  RectTransform& PlaceWide(Vector2 anchor, Vector2 position) { return PlaceWide(anchor, position, sizeDelta); }
  /// Moves the widget by `delta` in portrait and by as much at its scale in a wide window
  /// (a line that closes a gap on a screen laid out both ways).
  void MoveBy(Vector2 delta) {
    anchoredPosition += delta;
    wideAnchoredPosition += delta * wideScale;
  }
  /// True while the wide placement is the one in use (it is set and the window is wide).
  bool UsesWide() const;
  /// The scale the placement in use puts on the widget and its children (1 in portrait).
  float PlacementScale() const { return UsesWide() ? wideScale : 1.0f; }

  /// Own size in canvas units before scaling, given the parent's size.
  Vector2 SizeIn(Vector2 parentSize) const;
  /// Own units (origin at the rect's top-left) to the parent's units.
  UiSpace SpaceIn(Vector2 parentSize) const;
  /// This widget's frame under a parent frame.
  UiFrame FrameIn(const UiFrame& parent) const;

  /// The frame of any object of a UI tree: a Canvas is the reference rectangle, a widget is
  /// placed in its parent, an object without RectTransform passes its parent's frame on,
  /// and the top of a tree outside any canvas (a template) has an empty parent.
  static UiFrame FrameOf(const GameObject* object);
  UiFrame Frame() const { return FrameOf(&gameObject()); }
  UiRect CanvasRect() const { return Frame().CanvasRect(); }
  Vector2 Size() const { return Frame().size; }

  /// The pivot relative to the parent's pivot, in the parent's units (the carousel lays
  /// its panels out this way).
  Vector2 localPosition() const;
  void SetLocalPosition(Vector2 position);

 private:
  struct Placement {
    const Vector2& anchorMin;
    const Vector2& anchorMax;
    const Vector2& pivot;
    const Vector2& sizeDelta;
    const Vector2& anchoredPosition;
  };
  Placement Current() const;
  Vector2 AnchorReference(const Placement& p, Vector2 parentSize) const;
};

}  // namespace sl
