/*
 * Books a finished run into the preferences: best score, coin balance, last score and a run
 * record. Save makes these writes inside one transaction that ends with Commit. LastRunRaisedBest
 * answers from the flag in the last record, since the stored best already includes that run by
 * then.
 */
#include "runsetup/GameOverSave.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "runsetup/PrefKeys.h"
#include "runsetup/RunRecords.h"

namespace starlift {

namespace {

/// Coins are a running total across runs: a huge stored balance must not wrap round.
int SaturatingAdd(int a, int b) {
  // Widened before adding, because an int sum could overflow ahead of the clamp: 2147483647 + 10
  // stays 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool GameOverSave::RaisesBest(int storedBest, int score) { return storedBest < score; }

bool GameOverSave::RaisesStoredBest(int score) {
  return RaisesBest(sl::PlayerPrefs::GetInt(PrefKeys::kBest), score);
}

RunRecord GameOverSave::Save(int score, int level, const std::string& model) {
  using sl::PlayerPrefs;
  RunRecords::Define();  // before the transaction: reading the table is not part of the run
  sl::PrefsTransaction run;
  RunRecord record;
  record.playedAt = RunRecords::Now();
  record.score = score;
  record.level = std::clamp(level, 1, 6);
  record.model = model;
  // Must be decided before kBest is overwritten, or the score would be compared with itself.
  // Equalling the old best does not count.
  record.newBest = RaisesStoredBest(score);
  if (record.newBest) PlayerPrefs::SetInt(PrefKeys::kBest, score);
  const int before = PlayerPrefs::GetInt(PrefKeys::kCoins);
  const int after = SaturatingAdd(before, score);
  // The coins really credited: with the balance 3 below the int limit, a score of 10 records 3.
  record.coins = static_cast<int>(std::clamp<long long>(static_cast<long long>(after) - before, 0,
                                                        std::numeric_limits<int>::max()));
  PlayerPrefs::SetInt(PrefKeys::kCoins, after);
  PlayerPrefs::SetInt(PrefKeys::kScore, score);
  // Read before Add, so the first record gets index 0.
  record.index = RunRecords::All().size();
  RunRecords::Add(record);
  run.Commit();
  return record;
}

bool GameOverSave::LastRunRaisedBest() {
  const auto last = RunRecords::Last();
  return last.has_value() && last->newBest;
}

}  // namespace starlift
