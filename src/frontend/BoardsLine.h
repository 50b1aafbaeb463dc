#pragma once
// The game-over screen's word from the boards, under the records table: "Sending your
// run…", then the run's world rank (and daily rank for a daily run), the server's reason
// when it refused the run, or that it goes later when the server could not be reached.
// A player with no name yet is offered, once, to put it on the world board. Nothing shows
// without boards.
#include <string>

#include "boards/Boards.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class Button;
class Text;
}  // namespace sl

namespace starlift {

class BoardsLine : public sl::Component {
  SL_COMPONENT(BoardsLine)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  static void RegisterOperations();

  void Start() override;
  void Update() override;

  /// What the line says for a run at that stage ("" for nothing).
  static std::string TextOf(const BoardsRunStatus& status);
  /// Opens the name panel on the menu.
  void onOfferClick();

  sl::Ref<sl::Text> line;
  /// "Put your name on the world board".
  sl::Ref<sl::Button> offerButton;

  /// Set by the offer: the menu opens the name panel when it comes up.
  static inline bool openNameEntry = false;
};

}  // namespace starlift
