#pragma once
// Colours of the store's and the tuning shop's button captions.
#include "platform/core/Math.h"

namespace starlift {

struct CaptionColors {
  /// A price the balance cannot pay.
  static constexpr sl::Color32 kRed{181, 0, 6, 255};
  /// A price the balance can pay; "Watch"; "Selected".
  static constexpr sl::Color32 kGreen{14, 181, 0, 255};
  /// "Select"; "max".
  static constexpr sl::Color32 kGold{243, 216, 17, 255};
};

}  // namespace starlift
