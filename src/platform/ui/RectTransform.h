#pragma once
// Placement of a widget inside its parent's rectangle, in canvas units (y down):
// anchors are fractions of the parent's rect ((0,0) top-left, (1,1) bottom-right), the
// pivot a fraction of the widget's own rect. The widget's size is the anchors' span plus
// sizeDelta; anchoredPosition moves the pivot from the anchors' reference point. The
// object's Transform.localScale scales the widget about its pivot (so animations can pop
// a label); its localPosition and rotation are not used by the UI.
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
  }

  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 sizeDelta{100.0f};
  Vector2 anchoredPosition{0.0f};

  /// Fixed size at a point of the parent: anchors and pivot at `anchor`.
  RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size);
  /// Fills the parent's rect, inset by `inset` on every side.
  RectTransform& Stretch(float inset = 0.0f);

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
  Vector2 AnchorReference(Vector2 parentSize) const;
};

}  // namespace sl
