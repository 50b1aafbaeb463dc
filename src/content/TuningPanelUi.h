#pragma once
// The tuning panel of the menu scene: the model's card on top, one row per attribute (its
// label with the level marks and its upgrade button with the price or "max"), the coin
// balance and back. Hidden until the store's tuning button opens it.
#include "platform/core/GameObject.h"

namespace sl {
class Button;
}

namespace starlift {

class Settings;

class TuningPanelUi {
 public:
  struct Parts {
    /// On the panel object itself.
    Settings* settings = nullptr;
    sl::Button* backButton = nullptr;
  };
  /// Builds the (inactive) panel under `canvas`.
  static Parts Build(sl::GameObject& canvas);
};

}  // namespace starlift
