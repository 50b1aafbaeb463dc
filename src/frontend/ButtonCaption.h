#pragma once
// A button's caption is the first text label of its subtree.
#include <string>

#include "platform/core/Math.h"

namespace sl {
class Button;
class Text;
}  // namespace sl

namespace starlift {

class ButtonCaption {
 public:
  /// The first active label under the button (of a hidden button: its first label), or
  /// nullptr.
  static sl::Text* Of(const sl::Button* button);
  static void Set(const sl::Button* button, const std::string& text, sl::Color32 color);
  static void SetColor(const sl::Button* button, sl::Color32 color);
};

}  // namespace starlift
