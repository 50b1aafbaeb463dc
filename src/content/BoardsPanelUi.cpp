/*
 * Builds the panel's objects under the canvas, hands the ones that change later to the BoardsPanel
 * component, and wires the clicks to it. Elements are placed for a tall window first, and the
 * title, tabs, rows and status then get a second place for a wide one. Rows start hidden with
 * empty labels, and the whole panel is switched off as the last step. The returned Parts point at
 * objects the canvas's tree holds.
 */
#include "content/BoardsPanelUi.h"

#include <string>

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/BoardsPanel.h"
#include "platform/audio/AudioSource.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr Vector2 kTop{0.5f, 0.0f};
constexpr float kWidth = 980.0f;
constexpr float kRowHeight = 100.0f;
constexpr float kFirstRow = 350.0f;

// One cell of a row. The widths add up to 130 + 390 + 190 + 250 = 960, which must stay within
// kWidth (980), since cells are laid from the row's left edge without wrapping.
struct Column {
  const char* name;
  float width;
  TextAlign align;
};
constexpr Column kColumns[] = {{"Rank", 130.0f, TextAlign::MiddleCenter},
                               {"Name", 390.0f, TextAlign::MiddleLeft},
                               {"Score", 190.0f, TextAlign::MiddleRight},
                               {"Model", 250.0f, TextAlign::MiddleRight}};

}  // namespace

BoardsPanelUi::Parts BoardsPanelUi::Build(sl::GameObject& canvas) {
  Parts parts;
  sl::Image& backdrop = W::Backdrop(canvas, "BoardsPanel", {6, 9, 26, 255});
  sl::GameObject& panel = backdrop.gameObject();
  parts.panel = &panel;
  auto& boards = panel.AddComponent<BoardsPanel>();
  parts.boards = &boards;
  boards.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));

  sl::Text& title = W::Label(panel, "Title", "Boards", 84.0f, TextAlign::MiddleCenter, kTop, Vector2(0.0f, 50.0f),
                             Vector2(900.0f, 110.0f), true);
  sl::Button& world = W::MakeButton(panel, "WorldTab", "World", kTop, Vector2(-215.0f, 180.0f), Vector2(400.0f, 140.0f),
                                    W::kButtonColor);
  sl::Button& today = W::MakeButton(panel, "TodayTab", "Today", kTop, Vector2(215.0f, 180.0f), Vector2(400.0f, 140.0f),
                                    W::kButtonColor);
  // A wide window: the title and the tabs share the top line, the rows stand in two
  // columns, the buttons stay at the bottom.
  W::Wide(title, Vector2(480.0f, 118.0f), Vector2(800.0f, 110.0f));
  W::Wide(world, Vector2(1230.0f, 118.0f));
  W::Wide(today, Vector2(1650.0f, 118.0f));
  boards.worldTab = sl::Ref<sl::Button>(world);
  boards.todayTab = sl::Ref<sl::Button>(today);

  for (size_t i = 0; i < BoardsPanel::kRows; ++i) {
    // Rows step down by kRowHeight: the first is at 350, the fourth at 650. Each is 8 units
    // shorter than the step, which leaves the gap between them.
    const float y = kFirstRow + kRowHeight * static_cast<float>(i);
    sl::Button& row = W::MakeButton(panel, "Row" + std::to_string(i + 1), "", kTop, Vector2(0.0f, y),
                                    Vector2(kWidth, kRowHeight - 8.0f), {20, 28, 64, 200});
    // Rounds up, so with an odd number of rows the left column takes the extra one: 7 rows would
    // split 4 and 3.
    constexpr size_t kLeftColumnRows = (BoardsPanel::kRows + 1) / 2;
    const bool left = i < kLeftColumnRows;
    // Each column is folded from the height of its own first row, so both start level at 210. With
    // 4 rows on the left, the right column's starting height is 350 + 400 = 750.
    W::Fold{Vector2(0.0f, left ? kFirstRow : kFirstRow + kRowHeight * kLeftColumnRows),
            Vector2(left ? -460.0f : 460.0f, 210.0f), 0.85f}(row);
    sl::GameObject& go = row.gameObject();
    sl::Image& highlight = W::Panel(go, "Highlight", Vector2(0.5f), Vector2(0.0f), Vector2(kWidth, kRowHeight - 8.0f),
                                    {255, 176, 46, 90}, 20.0f);
    // The highlight is as large as the row's button and would otherwise catch the clicks meant for
    // it.
    highlight.raycastTarget = false;
    highlight.gameObject().SetActive(false);
    // x is the left edge of the next cell and each label is centred in its cell: Rank starts at
    // -490 with its centre at -425, Name starts at -360 with its centre at -165. Taking 20 off a
    // label's width keeps 10 clear on either side.
    float x = -kWidth * 0.5f;
    for (const Column& column : kColumns) {
      W::Label(go, column.name, "", 44.0f, column.align, Vector2(0.5f), Vector2(x + column.width * 0.5f, 0.0f),
               Vector2(column.width - 20.0f, kRowHeight), column.align != TextAlign::MiddleRight);
      x += column.width;
    }
    const int index = static_cast<int>(i);
    // The index is captured by value, so each row reports its own number after the loop has ended.
    ButtonWiring::OnClickDo(row, boards, [index](BoardsPanel& b) { b.onRowClick(index); });
    boards.rows.emplace_back(go);
    go.SetActive(false);
  }
  sl::Text& status = W::Label(panel, "Status", "", 46.0f, TextAlign::MiddleCenter, kTop, Vector2(0.0f, 420.0f),
                              Vector2(960.0f, 80.0f), true);
  status.color = {190, 206, 255, 255};
  W::Wide(status, Vector2(960.0f, 500.0f));
  boards.status = sl::Ref<sl::Text>(status);

  // The three bottom buttons are 310 wide with centres 330 apart, which leaves 20 between them.
  sl::Button& watch = W::MakeButton(panel, "WatchButton", "Watch", Vector2(0.5f, 1.0f), Vector2(-330.0f, -W::kEdge),
                                    Vector2(310.0f, 140.0f), W::kButtonColor);
  sl::Button& race = W::MakeButton(panel, "RaceButton", "Race", Vector2(0.5f, 1.0f), Vector2(0.0f, -W::kEdge),
                                   Vector2(310.0f, 140.0f), W::kAccent);
  sl::Button& back = W::MakeButton(panel, "BackButton", "Back", Vector2(0.5f, 1.0f), Vector2(330.0f, -W::kEdge),
                                   Vector2(310.0f, 140.0f), W::kButtonColor);
  boards.watchButton = sl::Ref<sl::Button>(watch);
  boards.raceButton = sl::Ref<sl::Button>(race);
  parts.backButton = &back;

  W::CentreColumn(panel);
  ButtonWiring::OnClick(world, boards, &BoardsPanel::onWorldClick);
  ButtonWiring::OnClick(today, boards, &BoardsPanel::onTodayClick);
  ButtonWiring::OnClick(watch, boards, &BoardsPanel::onWatchClick);
  ButtonWiring::OnClick(race, boards, &BoardsPanel::onRaceClick);
  // Back bypasses BoardsPanel and only switches the panel object off, so the panel can be shown
  // again without a rebuild.
  ButtonWiring::OnClickDo(back, panel, [](sl::GameObject& p) { p.SetActive(false); });
  panel.SetActive(false);
  return parts;
}

}  // namespace starlift
