#pragma once
// What the end of a run stores: "Best" when the run beat it, "Coins" plus the score,
// "Score", and the run's record, all in one preference transaction, so a kill during the
// save keeps the whole run or none of it.
#include <string>

#include "profile/RunRecord.h"

namespace starlift {

class GameOverSave {
 public:
  /// Whether a run of `score` raises a stored best of `storedBest` (0 while "Best" is
  /// absent): only a strictly higher score does, so a first run of 0 never does.
  static bool RaisesBest(int storedBest, int score);
  /// Whether the run now ending raises "Best" as it is stored now (before Save).
  static bool RaisesStoredBest(int score);
  /// Stores the run; `level` is the highest level reached (1 to 6), `model` the model flown.
  /// Returns the record written.
  static RunRecord Save(int score, int level, const std::string& model);
  /// Whether the last finished run raised "Best" (false before any run is recorded).
  static bool LastRunRaisedBest();
  /// Why the last Save of this session did not reach the file ("database or disk is
  /// full"), or "" when it did (or nothing was saved yet). The run's values then hold for
  /// the session only, unless a later save gets through.
  static const std::string& LastSaveProblem();

 private:
  static inline std::string lastSaveProblem_;
};

}  // namespace starlift
