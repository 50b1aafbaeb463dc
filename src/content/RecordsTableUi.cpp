/*
 * Builds the empty frame of the best-runs table: a container at the parent's centre that holds a
 * title, a header row and the requested number of rows. One column list lays out both the header
 * and the rows, so their cells line up. The rows' texts start empty and their highlights off; the
 * caller gets plain pointers to the table and the rows to work on from there.
 */
#include "content/RecordsTableUi.h"

#include <string>

#include "content/Widgets.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

struct Column {
  const char* name;
  const char* header;
  float width;
  TextAlign align;
};
// Rank, score, level, model, date: 940 units in all.
constexpr Column kColumns[] = {
    {"Rank", "#", 110.0f, TextAlign::MiddleCenter},      {"Score", "Score", 150.0f, TextAlign::MiddleCenter},
    {"Level", "Level", 140.0f, TextAlign::MiddleCenter}, {"Model", "Rocket", 290.0f, TextAlign::MiddleLeft},
    {"Date", "Date", 250.0f, TextAlign::MiddleRight},
};

/// One label per column across a row object.
void Cells(sl::GameObject& row, float fontSize, bool bold, bool headers) {
  // Walks from the row's left edge to the right: x starts at -470, so Rank, 110 wide, is centred
  // at -415 and Score begins at -360. The widths must add up to kWidth, or the cells no longer
  // fill the row exactly.
  float x = -RecordsTableUi::kWidth * 0.5f;
  for (const Column& column : kColumns) {
    W::Label(row, column.name, headers ? column.header : "", fontSize, column.align, Vector2(0.5f),
             Vector2(x + column.width * 0.5f, 0.0f), Vector2(column.width - 10.0f, RecordsTableUi::kRowHeight), bold);
    x += column.width;
  }
}

}  // namespace

RecordsTableUi::Parts RecordsTableUi::Build(sl::GameObject& parent, float top, size_t rowCount) {
  Parts parts;
  sl::GameObject& table = parent.CreateChild("RecordsTable");
  table.AddComponent<sl::RectTransform>().Place(Vector2(0.5f), Vector2(0.0f), Vector2(kWidth, 10.0f));
  parts.table = &table;

  sl::Text& title = W::Label(table, "Title", "Best runs", 50.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, top + 35.0f), Vector2(kWidth, 70.0f), true);
  title.color = {190, 206, 255, 255};
  sl::GameObject& header = table.CreateChild("Header");
  header.AddComponent<sl::RectTransform>().Place(Vector2(0.5f), Vector2(0.0f, top + 105.0f),
                                                 Vector2(kWidth, kRowHeight));
  Cells(header, 34.0f, false, true);
  for (sl::Text* label : header.GetComponentsInChildren<sl::Text>()) label->color = {160, 172, 210, 255};

  // The first row is centred at top + 177, one row height below the header. With a count of zero
  // only the title and header are built and `rows` stays empty.
  for (size_t i = 0; i < rowCount; ++i) {
    sl::GameObject& row = table.CreateChild("Row" + std::to_string(i + 1));
    row.AddComponent<sl::RectTransform>().Place(
        Vector2(0.5f), Vector2(0.0f, top + 105.0f + kRowHeight * static_cast<float>(i + 1)),
        Vector2(kWidth, kRowHeight));
    // Made before the cells, so it comes first in the row and lies behind their text.
    sl::Image& highlight = W::Panel(row, "Highlight", Vector2(0.5f), Vector2(0.0f), Vector2(kWidth, kRowHeight - 8.0f),
                                    {255, 176, 46, 70}, 20.0f);
    highlight.raycastTarget = false;
    highlight.gameObject().SetActive(false);
    Cells(row, 40.0f, true, false);
    parts.rows.push_back(&row);
  }
  return parts;
}

}  // namespace starlift
