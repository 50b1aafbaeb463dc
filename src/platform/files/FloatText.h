#pragma once
// Decimal text for floating-point values that reads back as the very same value.
#include <string>

namespace sl {

class FloatText {
 public:
  /// Shortest decimal text that gives back `value` when read as a double and narrowed to
  /// float, which is how every JSON reader (ours included) reads a number. 0.85f gives
  /// "0.85". Not finite values have no JSON form; the caller decides what to write.
  static std::string Format(float value);
  /// The double a JSON writer should carry for `value` so its text reads back as `value`.
  static double Carrier(float value);
};

}  // namespace sl
