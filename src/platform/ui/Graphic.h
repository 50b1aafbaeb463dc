#pragma once
// Something the UI draws: a picture or a text. Holds what every drawn widget shares.
#include "platform/core/Component.h"

namespace sl {

class Graphic : public Component {
 public:
  void Reflect(FieldVisitor& v) override {
    SL_FIELD(color);
    SL_FIELD(raycastTarget);
  }

  /// Tint (pictures) or text colour; alpha 0 is invisible but still takes taps.
  Color32 color;
  /// Whether taps stop at this widget (and go to the button or scroll view it belongs to).
  bool raycastTarget = true;
};

}  // namespace sl
