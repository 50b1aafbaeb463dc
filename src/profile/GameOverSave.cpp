#include "profile/GameOverSave.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "profile/Wallet.h"

namespace starlift {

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
  record.newBest = RaisesStoredBest(score);
  if (record.newBest) {
    PlayerPrefs::SetInt(PrefKeys::kBest, score);
    // The best run's recording is written after this; until then no recording is its.
    PlayerPrefs::SetString(PrefKeys::kBestReplay, PrefKeys::kBestReplayPending);
  }
  // Coins are a running total across runs: a huge stored balance saturates, never wraps.
  record.coins = std::max(0, Wallet::Add(score));
  PlayerPrefs::SetInt(PrefKeys::kScore, score);
  record.index = RunRecords::All().size();
  RunRecords::Add(record);
  lastSaveProblem_ = run.Commit() ? std::string() : PlayerPrefs::SaveProblem();
  PlayerPrefs::Backup();
  return record;
}

const std::string& GameOverSave::LastSaveProblem() { return lastSaveProblem_; }

bool GameOverSave::LastRunRaisedBest() {
  const auto last = RunRecords::Last();
  return last.has_value() && last->newBest;
}

}  // namespace starlift
