#pragma once
// The count a panel shows: its whole charges, or nothing below one charge.
#include <string>

namespace starlift {

class PanelText {
 public:
  /// "2" for a stock of 2.5, "" below 1.
  static std::string WholeCharges(float fillArea);
};

}  // namespace starlift
