#pragma once
// The settings panel of the menu scene: sound volumes, joystick side and size, the hints and
// the progress reset with its confirmation, and back. Hidden until the menu's settings
// button opens it.
#include "platform/core/GameObject.h"

namespace sl {
class Button;
}

namespace starlift {

class OptionsMenu;

class OptionsPanelUi {
 public:
  struct Parts {
    /// The panel object.
    sl::GameObject* panel = nullptr;
    OptionsMenu* options = nullptr;
    sl::Button* backButton = nullptr;
    /// The confirmation's cancel, which Escape presses first.
    sl::Button* cancelButton = nullptr;
    /// The backup card's "Close", which Escape presses first too.
    sl::Button* backupCloseButton = nullptr;
    /// "Name on the boards": opens the name panel.
    sl::Button* nameButton = nullptr;
  };
  /// Builds the (inactive) panel under `canvas`.
  static Parts Build(sl::GameObject& canvas);
};

}  // namespace starlift
