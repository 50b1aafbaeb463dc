#pragma once
// One finished run as the records table keeps it.
#include <string>

namespace starlift {

struct RunRecord {
  /// Local date and time the run ended, "YYYY-MM-DD HH:MM:SS".
  std::string playedAt;
  int score = 0;
  /// Highest level reached, 1 to 6.
  int level = 1;
  /// Catalogue name of the model flown.
  std::string model;
  /// Coins the run added to the balance.
  int coins = 0;
  /// Whether the run raised "Best".
  bool newBest = false;
  /// Place in the table, oldest first (0 is the first run recorded).
  size_t index = 0;
  bool operator==(const RunRecord&) const = default;
};

}  // namespace starlift
