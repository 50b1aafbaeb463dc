#pragma once
// Root of a screen-space UI. Its subtree is laid out in canvas units on the portrait
// reference of 1080 x 1920, which is scaled uniformly to fit the window ("match" style): a
// landscape window shows the portrait canvas centred with margins at the sides.
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace sl {

class Canvas : public Component {
  SL_COMPONENT(Canvas)
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  static Vector2 ReferenceSize() { return {kReferenceWidth, kReferenceHeight}; }

  /// Canvas units to window pixels for a window of w x h pixels (an empty window gives a
  /// scale of 0).
  static UiSpace ScreenMapping(int width, int height);
  /// A window pixel position in canvas units (outside the canvas when in the side margins).
  static Vector2 ScreenToCanvas(Vector2 pixel, int width, int height);

  void Reflect(FieldVisitor& v) override { SL_FIELD(sortOrder); }

  /// Canvases are drawn by ascending sortOrder (ties in hierarchy order); the last drawn
  /// receives taps first.
  int sortOrder = 0;
};

}  // namespace sl
