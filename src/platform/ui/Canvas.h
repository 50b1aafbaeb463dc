#pragma once
// Root of a screen-space UI, laid out in canvas units. The portrait reference of 1080 x 1920
// is scaled uniformly to fit the window ("match" style) and centred; the canvas itself then
// reaches to the window's edges, so a landscape window's canvas is wider than the reference
// (its x runs below 0 and past 1080) and widgets anchored to a side or a corner sit at the
// window's. Its rectangle leaves out the screen's safe-area insets (Screen::safeInsets).
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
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
  /// A window pixel position in canvas units (outside the reference in a wide window's sides).
  static Vector2 ScreenToCanvas(Vector2 pixel, int width, int height);
  /// The rectangle every canvas lays its widgets out in, for the current Screen: the window
  /// less its safe-area insets, in canvas units (the reference rectangle for a window of the
  /// reference's shape without insets).
  static UiFrame RootFrame();
  /// The whole window in canvas units, insets included (Image::coversWindow).
  static UiFrame WindowFrame();

  void Reflect(FieldVisitor& v) override { SL_FIELD(sortOrder); }

  /// Canvases are drawn by ascending sortOrder (ties in hierarchy order); the last drawn
  /// receives taps first.
  int sortOrder = 0;
};

}  // namespace sl
