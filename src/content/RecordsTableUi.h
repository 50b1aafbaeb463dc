#pragma once
// The game-over screen's table of the best runs: a title, a header row and one row per run
// (rank, score, level, model, date) with a highlight behind the row of the run just ended.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace starlift {

class RecordsTableUi {
 public:
  struct Parts {
    sl::GameObject* table = nullptr;
    std::vector<sl::GameObject*> rows;
  };
  /// Builds the table under `parent`, its top edge at `top` (canvas units from the centre).
  static Parts Build(sl::GameObject& parent, float top, size_t rowCount);

  static constexpr float kRowHeight = 72.0f;
  static constexpr float kWidth = 940.0f;
};

}  // namespace starlift
