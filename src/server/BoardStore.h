#pragma once
// Everything the board server keeps: players (a name and the hash of their secret), runs
// (the recording's bytes, what it claims, and what its replay gave), each player's best
// verified run per board, and the queue of runs waiting for a verifier, which is the runs
// table itself: a verifier leases a queued run, renews the lease while it flies it, and
// marks it done only while it still holds the lease, so a run whose verifier died is taken
// again and none is marked twice.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"

namespace starlift::server {

/// The world board's name; a day's board is named by its date, "YYYY-MM-DD".
inline constexpr const char* kWorldBoard = "world";

struct NewRun {
  std::string id;
  std::string player;
  std::string digest;  // SHA-256 of the bytes
  std::string recording;
  int64_t received = 0;  // seconds since the epoch
  uint64_t seed = 0;
  std::optional<std::string> dailyDate;  // the day whose board it counts for
  std::string model;
  int64_t claimedScore = 0;
  int64_t claimedLevels = 0;
};

struct Submitted {
  std::string run;
  std::string status;
  bool duplicate = false;  // the same bytes were sent before: `run` is the first one
};

struct RunInfo {
  std::string id;
  std::string player;
  std::string status;
  int64_t score = 0;
  int64_t levels = 0;
  std::string model;
  std::string reason;
  std::optional<std::string> dailyDate;
  std::optional<int64_t> worldRank;
  std::optional<int64_t> dailyRank;
};

struct BoardEntry {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
  int64_t levels = 0;
  std::string model;
  std::string run;
  int64_t received = 0;
};

struct Job {
  int64_t seq = 0;
  std::string run;
  std::string recording;
  std::string lease;
  int64_t attempts = 0;
};

struct Verdict {
  bool verified = false;
  int64_t score = 0;
  int64_t levels = 0;
  int64_t frames = 0;
  std::string reason;  // the rejection's one line
};

class BoardStore {
 public:
  /// Opens the pool and brings the schema up to date; throws SqlError.
  BoardStore(const std::string& url, size_t connections);

  SqlConnection::Dialect dialect() const { return pool_.dialect(); }

  void CreatePlayer(const std::string& id, const std::string& name, const std::string& secretHash, int64_t now);
  std::optional<std::string> PlayerOfSecret(const std::string& secretHash);
  enum class Rename { Done, NoSuchPlayer, WrongSecret };
  Rename RenamePlayer(const std::string& id, const std::string& secretHash, const std::string& name);

  /// Stores a run: queued when its claimed score beats the player's verified best on a board
  /// it counts for, else "not ranked" (kept, never flown); the first run's id for bytes seen
  /// before.
  Submitted SubmitRun(const NewRun& run);

  std::optional<RunInfo> Run(const std::string& id);
  std::optional<std::string> Recording(const std::string& id);

  /// The top `limit` entries of a board, or the `limit` rows centred on the player's own.
  std::vector<BoardEntry> Top(const std::string& board, int64_t limit);
  std::vector<BoardEntry> Around(const std::string& board, const std::string& player, int64_t limit);

  /// Leases the oldest queued run nobody holds (or whose lease ran out); a run taken
  /// `maxAttempts` times already is rejected instead (its flights keep dying).
  std::optional<Job> ClaimJob(int64_t now, int64_t leaseSeconds, int64_t maxAttempts);
  /// False when the lease was lost (another verifier has the run now).
  bool RenewLease(const Job& job, int64_t until);
  /// Marks the run and updates its boards; false (nothing written) when the lease was lost.
  bool FinishJob(const Job& job, const Verdict& verdict, int64_t now);
  /// Hands the run back to the queue at once (this verifier is stopping), its attempt uncounted.
  void ReleaseJob(const Job& job);
  /// Runs still queued.
  int64_t QueuedRuns();

 private:
  std::optional<int64_t> RankOf(SqlConnection& c, const std::string& board, const std::string& player,
                                int64_t rankKey);

  ConnectionPool pool_;
};

/// Higher score first, then the earlier run.
int64_t RankKey(int64_t score, int64_t seq);

}  // namespace starlift::server
