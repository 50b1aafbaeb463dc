#pragma once
// What the main menu shows of the boards: the player's world rank when known and the
// "Boards" button, both only while there are boards; and the name panel, opened at once
// when the game-over screen's offer brought the player here. The settings row of the
// name ("Name on the boards") follows the stored name each time the settings open.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class Button;
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class BoardsMenuEntry : public sl::Component {
  SL_COMPONENT(BoardsMenuEntry)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  sl::Ref<sl::Text> rankLabel;
  sl::Ref<sl::Button> boardsButton;
  sl::Ref<sl::GameObject> nameEntryPanel;
};

/// On the settings row's button: its caption is the stored name; hidden without boards.
class BoardsNameRow : public sl::Component {
  SL_COMPONENT(BoardsNameRow)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void OnEnable() override { Show(); }
  void Show();

  sl::Ref<sl::Button> button;
  /// The row's label, hidden with the button.
  sl::Ref<sl::GameObject> label;
};

}  // namespace starlift
