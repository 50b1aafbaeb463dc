#pragma once
// A picture or a plain coloured rectangle filling the widget's rect, optionally with
// rounded corners (buttons) and partly filled (gauges, countdowns).
#include <memory>

#include "platform/ui/Graphic.h"

namespace sl {

class Sprite;

enum class FillMethod {
  None,        // the whole picture
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the top, around the centre
};

class Image : public Graphic {
  SL_COMPONENT(Image)
 public:
  void Reflect(FieldVisitor& v) override;

  /// The picture; none draws a plain rectangle of `color`.
  std::shared_ptr<Sprite> sprite;
  /// How much of the picture shows. The field keeps any value it is given (a panel's stock
  /// of 2.5 charges, a tank slightly below 0); drawing clamps it to 0..1.
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  /// Radius of the rounded corners in canvas units (0: square corners).
  float cornerRadius = 0.0f;
  /// Drawn, and hit by taps, over the whole window whatever its own rectangle (a screen's
  /// backdrop, a dim behind a card): past the safe-area insets too.
  bool coversWindow = false;

  /// The fill as drawn: fillAmount clamped to 0..1 (not-a-number shows empty).
  float shownFill() const;
};

}  // namespace sl
