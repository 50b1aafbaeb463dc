/*
 * Builds the hidden panel for typing a name, with an on-screen keyboard laid out from a table of
 * rows. Each key hands its own character to the NameEntry component, which also receives the
 * field, the line for problems and the letter keys. The special keys and the buttons at the bottom
 * are wired to its handlers, and the returned parts let the caller open the panel and close it
 * from outside.
 */
#include "content/NameEntryUi.h"

#include <string>

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/NameEntry.h"
#include "platform/audio/AudioSource.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr Vector2 kTop{0.5f, 0.0f};
constexpr sl::Color32 kKeyColor{24, 32, 70, 245};
constexpr sl::Color32 kLeaveColor{150, 28, 36, 240};
constexpr float kKeyWidth = 94.0f;
// Four units more than a key's width, which is the gap between neighbours.
constexpr float kKeyPitch = 98.0f;
constexpr float kKeyHeight = 140.0f;
constexpr float kRowPitch = 150.0f;
constexpr float kFirstRow = 700.0f;
// The last row has eight characters on purpose: columns 8 and 9 beside it are taken by the shift
// and backspace keys. A longer row would run into them.
constexpr const char* kRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM_"};

// Centres ten columns on the panel: column 0 lies at -4.5 * 98 = -441 and column 9 at 441.
float KeyX(int column) { return (static_cast<float>(column) - 4.5f) * kKeyPitch; }

}  // namespace

NameEntryUi::Parts NameEntryUi::Build(sl::GameObject& canvas) {
  Parts parts;
  sl::Image& backdrop = W::Backdrop(canvas, "NameEntryPanel", {6, 9, 26, 255});
  sl::GameObject& panel = backdrop.gameObject();
  parts.panel = &panel;
  auto& entry = panel.AddComponent<NameEntry>();
  parts.entry = &entry;
  entry.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));

  // A wide window: the field and its rule on the left, the keys on the right.
  sl::Text& title = W::Label(panel, "Title", "Name on the boards", 76.0f, TextAlign::MiddleCenter, kTop,
                             Vector2(0.0f, 150.0f), Vector2(960.0f, 110.0f), true);
  W::Wide(title, Vector2(460.0f, 200.0f), 0.85f);
  sl::Image& box = W::Panel(panel, "FieldBox", kTop, Vector2(0.0f, 300.0f), Vector2(900.0f, 140.0f),
                            {20, 28, 64, 255}, 28.0f);
  // The box is only a background for the text laid over it, so it takes no touches.
  box.raycastTarget = false;
  W::Wide(box, Vector2(460.0f, 360.0f), 0.85f);
  // Same position and height as the box, and the same wide placement below, so the text stays
  // inside it. Move the two together.
  entry.field = sl::Ref<sl::Text>(W::Label(panel, "NameField", "_", 72.0f, TextAlign::MiddleCenter, kTop,
                                           Vector2(0.0f, 300.0f), Vector2(860.0f, 140.0f), true));
  W::Wide(*entry.field.Get(), Vector2(460.0f, 360.0f), 0.85f);
  sl::Text& rule = W::Label(panel, "Rule", "1 to 16 letters, digits, spaces, - and _", 40.0f,
                            TextAlign::MiddleCenter, kTop, Vector2(0.0f, 460.0f), Vector2(960.0f, 60.0f));
  rule.color = {170, 184, 226, 255};
  W::Wide(rule, Vector2(460.0f, 480.0f), 0.85f);
  sl::Text& problem = W::Label(panel, "Problem", "", 42.0f, TextAlign::MiddleCenter, kTop, Vector2(0.0f, 540.0f),
                               Vector2(960.0f, 60.0f), true);
  problem.color = {255, 120, 110, 255};
  W::Wide(problem, Vector2(460.0f, 550.0f), 0.85f);
  // One fold serves the whole keyboard, special keys included, so the grid keeps its shape when it
  // moves to the right.
  const W::Fold keysOnTheRight{Vector2(0.0f, kFirstRow), Vector2(420.0f, 160.0f)};
  entry.problem = sl::Ref<sl::Text>(problem);

  // The bound is the number of rows in kRows and has to follow it.
  for (int row = 0; row < 4; ++row) {
    const std::string keys = kRows[row];
    const float y = kFirstRow + kRowPitch * static_cast<float>(row);
    for (int column = 0; column < static_cast<int>(keys.size()); ++column) {
      const std::string c(1, keys[static_cast<size_t>(column)]);
      sl::Button& key = W::MakeButton(panel, "Key" + c, c, kTop, Vector2(KeyX(column), y),
                                      Vector2(kKeyWidth, kKeyHeight), kKeyColor);
      keysOnTheRight(key);
      // The character is captured by value, because the string ends with this pass of the loop
      // while the listener lives on with the key.
      ButtonWiring::OnClickDo(key, entry, [c](NameEntry& e) { e.Type(c); });
      // Only the 26 letters are collected; digits, "-" and "_" have no other case to show.
      if (c[0] >= 'A' && c[0] <= 'Z') entry.letterKeys.emplace_back(key);
    }
  }
  const float lastRow = kFirstRow + kRowPitch * 3.0f;
  sl::Button& shift = W::MakeButton(panel, "ShiftKey", "Aa", kTop, Vector2(KeyX(8), lastRow),
                                    Vector2(kKeyWidth, kKeyHeight), kKeyColor);
  sl::Button& back = W::MakeButton(panel, "BackspaceKey", "\u2190", kTop, Vector2(KeyX(9), lastRow),
                                   Vector2(kKeyWidth, kKeyHeight), kKeyColor);
  // One row pitch below the letters, at 700 + 4 * 150 = 1300. Space covers -485 to -5, OK 10 to
  // 240 and Cancel 250 to 480, which roughly matches the width of the keys above.
  const float bottomRow = kFirstRow + kRowPitch * 4.0f;
  sl::Button& space = W::MakeButton(panel, "SpaceKey", "Space", kTop, Vector2(-245.0f, bottomRow),
                                    Vector2(480.0f, kKeyHeight), kKeyColor);
  sl::Button& ok = W::MakeButton(panel, "OkButton", "OK", kTop, Vector2(125.0f, bottomRow), Vector2(230.0f, kKeyHeight),
                                 W::kAccent);
  sl::Button& cancel = W::MakeButton(panel, "CancelButton", "Cancel", kTop, Vector2(365.0f, bottomRow),
                                     Vector2(230.0f, kKeyHeight), W::kButtonColor);
  // Anchored to the bottom edge, apart from the keyboard, so it gets a wide placement of its own
  // instead of the fold.
  sl::Button& leave = W::MakeButton(panel, "LeaveButton", "Leave the boards", Vector2(0.5f, 1.0f),
                                    Vector2(0.0f, -W::kEdge), Vector2(700.0f, 140.0f), kLeaveColor);
  for (sl::Button* key : {&shift, &back, &space, &ok, &cancel}) keysOnTheRight(*key);
  W::Wide(leave, Vector2(460.0f, 900.0f), 0.85f);
  entry.leaveButton = sl::Ref<sl::Button>(leave);
  parts.cancelButton = &cancel;

  W::CentreColumn(panel);
  ButtonWiring::OnClick(shift, entry, &NameEntry::onShiftClick);
  ButtonWiring::OnClick(back, entry, &NameEntry::onBackspaceClick);
  ButtonWiring::OnClick(space, entry, &NameEntry::onSpaceClick);
  ButtonWiring::OnClick(ok, entry, &NameEntry::onOkClick);
  ButtonWiring::OnClick(cancel, entry, &NameEntry::onCancelClick);
  ButtonWiring::OnClick(leave, entry, &NameEntry::onLeaveClick);
  // Hidden only after everything is built and wired; the opener switches it on.
  panel.SetActive(false);
  return parts;
}

}  // namespace starlift
