#pragma once
// The hangar panel of the menu scene: the coin balance, the carousel of model cards (the
// Store is the carousel's content, tagged "Store"), the buy / select and tuning buttons,
// the coins video and back. Hidden until the menu's store button shows it.
#include "platform/core/GameObject.h"

namespace sl {
class Button;
}

namespace starlift {

class Store;

class StorePanelUi {
 public:
  /// Where the card template lives in the resource registry.
  static constexpr const char* kCardTemplate = "UI/RocketCard";
  /// Size of a card in canvas units.
  static constexpr float kCardWidth = 640.0f;
  static constexpr float kCardHeight = 900.0f;

  struct Parts {
    sl::GameObject* panel = nullptr;
    Store* store = nullptr;
    sl::Button* tuningButton = nullptr;
    sl::Button* backButton = nullptr;
  };
  /// Builds the (inactive) panel under `canvas`.
  static Parts Build(sl::GameObject& canvas);
  /// The card template: the picture on the card itself, then the name and the price line.
  static sl::GameObject& CardTemplate();
};

}  // namespace starlift
