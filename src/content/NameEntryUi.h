#pragma once
// The panel where the player types a name for the boards: the name, the rule, why it was
// refused, a keyboard of its own, OK and Cancel, and "Leave the boards". Hidden until the
// settings row (or the game-over screen's offer) opens it.
#include "platform/core/GameObject.h"

namespace sl {
class Button;
}

namespace starlift {

class NameEntry;

class NameEntryUi {
 public:
  struct Parts {
    sl::GameObject* panel = nullptr;
    NameEntry* entry = nullptr;
    /// Escape presses it.
    sl::Button* cancelButton = nullptr;
  };
  static Parts Build(sl::GameObject& canvas);
};

}  // namespace starlift
