#pragma once
// Every finished run, in a table of the preference store ("run_records"), oldest first. The
// game-over save adds one inside the same transaction as "Best", "Coins" and "Score"
// (GameOverSave); the game-over screen ranks them; resetting progress clears them.
#include <optional>
#include <vector>

#include "profile/RunRecord.h"

namespace starlift {

class RunRecords {
 public:
  static constexpr const char* kTable = "run_records";
  /// Version 1: played_at, score, level, model, coins, new_best.
  static constexpr int kVersion = 1;
  /// How many runs the game-over screen ranks.
  static constexpr size_t kShownBest = 5;

  /// Makes the table known to the store (safe to call again); every call below does it.
  static void Define();
  static void Add(const RunRecord& record);
  /// Oldest first.
  static std::vector<RunRecord> All();
  static std::optional<RunRecord> Last();
  /// The `count` best runs: the highest score first; on equal scores the run that got
  /// there first ranks higher.
  static std::vector<RunRecord> Best(size_t count = kShownBest);
  static void Clear();

  /// "YYYY-MM-DD HH:MM:SS" of the local time now.
  static std::string Now();
};

}  // namespace starlift
