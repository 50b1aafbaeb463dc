#pragma once
// Root of a screen-space UI, laid out in canvas units. The scale is set by the window's
// shorter side: a portrait window fits the reference of 1080 x 1920, a landscape one the
// reference turned on its side (1920 x 1080), so a finger-sized button or a text is the same
// share of the shorter side either way. The reference stays centred on the window; the
// canvas itself reaches to the window's edges, so a landscape canvas is wider than the
// reference (x runs below 0 and past 1080) and shorter, and widgets anchored to a side or a
// corner sit at the window's. Screens with a wide placement (RectTransform::wide) rearrange
// in a wide window. The canvas's rectangle leaves out the screen's safe-area insets
// (Screen::safeInsets).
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

  /// True for a window wider than tall: canvases are then at least 1920 x 1080 units and
  /// widgets take their wide placement.
  static bool Wide();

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
