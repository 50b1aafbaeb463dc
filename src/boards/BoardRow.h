#pragma once
// One row of a board as the server lists it.
#include <string>

namespace starlift {

struct BoardRow {
  int rank = 0;
  std::string name;
  int score = 0;
  int levels = 0;
  std::string model;
  /// The run's id on the server (for its recording).
  std::string run;
  std::string date;
};

}  // namespace starlift
