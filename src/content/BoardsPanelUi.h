#pragma once
// The boards panel of the menu scene: World and Today tabs, the rows, Watch, Race and Back.
// Hidden until the menu's "Boards" button opens it.
#include "platform/core/GameObject.h"

namespace sl {
class Button;
}

namespace starlift {

class BoardsPanel;

class BoardsPanelUi {
 public:
  struct Parts {
    sl::GameObject* panel = nullptr;
    BoardsPanel* boards = nullptr;
    sl::Button* backButton = nullptr;
  };
  static Parts Build(sl::GameObject& canvas);
};

}  // namespace starlift
