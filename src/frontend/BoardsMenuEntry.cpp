/*
 * Keeps the menu's board widgets in step with Boards: the button's visibility is settled once in
 * Start, while the rank label is polled in Update because the rank may become known later. Start
 * also takes over the request BoardsLine left in its static flag.
 */
#include "frontend/BoardsMenuEntry.h"

#include "boards/Boards.h"
#include "frontend/BoardsLine.h"
#include "frontend/ButtonCaption.h"
#include "frontend/NameEntry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace starlift {

void BoardsMenuEntry::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rankLabel);
  SL_FIELD(boardsButton);
  SL_FIELD(nameEntryPanel);
}

void BoardsMenuEntry::Start() {
  if (sl::Button* button = boardsButton.Get()) button->gameObject().SetActive(Boards::configured());
  if (BoardsLine::openNameEntry) {
    // Cleared before the panel is tried, so the request is spent even if the panel cannot open,
    // and a later visit to the menu does not open it.
    BoardsLine::openNameEntry = false;
    if (sl::GameObject* panel = nameEntryPanel.Get(); panel != nullptr && Boards::configured()) panel->SetActive(true);
  }
  Update();
}

void BoardsMenuEntry::Update() {
  sl::Text* label = rankLabel.Get();
  if (label == nullptr) return;
  const auto rank = Boards::worldRank();
  const std::string wanted = Boards::configured() && rank ? "World rank: #" + std::to_string(*rank) : "";
  if (label->text != wanted) label->text = wanted;
}

void BoardsNameRow::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(button);
  SL_FIELD(label);
}

void BoardsNameRow::Show() {
  const bool shown = Boards::configured();
  if (sl::Button* b = button.Get()) {
    b->gameObject().SetActive(shown);
    ButtonCaption::Set(b, NameEntry::RowCaption(), {255, 255, 255, 255});
  }
  if (sl::GameObject* l = label.Get()) l->SetActive(shown);
}

}  // namespace starlift
