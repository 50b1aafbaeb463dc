/*
 * Keeps players, runs and boards in SQL, working through pool transactions. A submitted run is
 * queued only if its claim would improve a board. ClaimJob then leases it to a verifier, and
 * RenewLease, FinishJob and ReleaseJob act only while that lease's token is still in the row.
 * FinishJob writes the best table and moves the score tree in the same transaction, so the two
 * agree. A rank is one plus the number of bests with a smaller rank key, taken from the tree for
 * higher scores and from the index for ties.
 */
#include "server/BoardStore.h"

#include <algorithm>
#include <map>

#include "server/Schema.h"
#include "server/ScoreTree.h"
#include "server/Secrets.h"

namespace starlift::server {
namespace {

using V = SqlValue;

// Ends in an open WHERE so that callers can append conditions, an order or a limit; $1 is the
// board and added parameters start at $2. Column 0, the rank key, is there for Around, which
// splits rows by it.
constexpr const char* kEntryColumns =
    "SELECT b.rank_key, p.name, b.score, r.levels, r.model, r.id, r.received FROM best b"
    " JOIN runs r ON r.seq = b.run_seq JOIN players p ON p.id = b.player WHERE b.board = $1";

// The rank is not stored with a best, so the caller works it out. The cell numbers follow the
// column order of kEntryColumns and must change with it.
BoardEntry EntryOf(const SqlRow& row, int64_t rank) {
  return {rank, CellText(row, 1), CellInt(row, 2), CellInt(row, 3), CellText(row, 4), CellText(row, 5),
          CellInt(row, 6)};
}

}  // namespace

// Packs a board's order into one integer, smaller being better: the score's slot in the high 32
// bits, the run's sequence number in the low 32. Slot 5 with seq 7 gives 5 * 4294967296 + 7 =
// 21474836487, which sorts before slot 5 with seq 8 and before all of slot 6. Ties keep their
// order while sequence numbers stay below 2^32, as the mask drops higher bits.
int64_t RankKey(int64_t score, int64_t seq) { return (ScoreTree::SlotOf(score) << 32) | (seq & 0xffffffff); }

namespace {

// "$n" (built without operator+ on a literal, which trips a false alarm of GCC 12).
std::string Placeholder(size_t n) {
  std::string text = std::to_string(n);
  text.insert(text.begin(), '$');
  return text;
}

void AddToScoreTree(SqlConnection& c, const std::string& board, const std::map<int64_t, int64_t>& deltas) {
  // One statement, the nodes in ascending order: two verdicts' updates lock them alike.
  std::string sql = "INSERT INTO score_tree (board, node, players) VALUES ";
  // $1 is the board, shared by all tuples, and each node adds two parameters: the first pair is $2
  // and $3, the second $4 and $5. Both placeholders are numbered from the current size, so they
  // must be built before the values are pushed.
  std::vector<SqlValue> params{V::Str(board)};
  for (const auto& [node, delta] : deltas) {
    if (delta == 0) continue;
    if (params.size() > 1) sql += ", ";
    sql += "($1, ";
    sql += Placeholder(params.size() + 1);
    sql += ", ";
    sql += Placeholder(params.size() + 2);
    sql += ")";
    params.push_back(V::Int(node));
    params.push_back(V::Int(delta));
  }
  // Only the board is left when the deltas all cancel; a VALUES list without tuples would not be
  // valid SQL.
  if (params.size() == 1) return;
  c.Query(sql + " ON CONFLICT (board, node) DO UPDATE SET players = score_tree.players + excluded.players", params);
}

// Takes the player out of the old score's nodes and adds them to the new score's. A node on both
// paths sums to -1 + 1 = 0 and is skipped, so a move within one score writes nothing. Without an
// old score the player is new to the board and is only added.
void MoveInScoreTree(SqlConnection& c, const std::string& board, std::optional<int64_t> fromScore, int64_t toScore) {
  std::map<int64_t, int64_t> deltas;
  if (fromScore)
    for (int64_t node : ScoreTree::AddingNodes(ScoreTree::SlotOf(*fromScore))) deltas[node] -= 1;
  for (int64_t node : ScoreTree::AddingNodes(ScoreTree::SlotOf(toScore))) deltas[node] += 1;
  AddToScoreTree(c, board, deltas);
}

/// Bests on the board that sort before `rankKey`: the players with a higher score, from the
/// tree, and those with the same score and an earlier run, from the index (one score's ties).
int64_t BestsBefore(SqlConnection& c, const std::string& board, int64_t rankKey) {
  // One statement (one round trip to PostgreSQL).
  const int64_t slot = rankKey >> 32;
  // The first subquery counts ties only, from the slot's lowest key up to but not including
  // rankKey: for slot 5 and seq 7, the bests in slot 5 with seq 0 to 6. The run itself is
  // therefore never counted.
  std::string sql =
      "SELECT (SELECT count(*) FROM best WHERE board = $1 AND rank_key >= $2 AND rank_key < $3),"
      " (SELECT sum(players) FROM score_tree WHERE board = $1 AND node IN (";
  std::vector<SqlValue> params{V::Str(board), V::Int(slot << 32), V::Int(rankKey)};
  // Node 0 counts nothing: it keeps the list whole for the best score's slot.
  sql += "0";
  // Numbering goes on from $4, after the board and the two key bounds.
  for (int64_t node : ScoreTree::CountingNodes(slot)) {
    sql += ", ";
    sql += Placeholder(params.size() + 1);
    params.push_back(V::Int(node));
  }
  const auto rows = c.Query(sql + "))", params);
  return CellInt(rows.at(0), 0) + CellInt(rows.at(0), 1);
}

}  // namespace

BoardStore::BoardStore(const std::string& url, size_t connections) : pool_(url, connections) {
  Schema::Migrate(pool_);
}

void BoardStore::CreatePlayer(const std::string& id, const std::string& name, const std::string& secretHash,
                              int64_t now) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Query("INSERT INTO players (id, name, secret_hash, created) VALUES ($1, $2, $3, $4)",
            {V::Str(id), V::Str(name), V::Str(secretHash), V::Int(now)});
  });
}

// Finds the player by the hash alone, so it must be made the same way as the one given to
// CreatePlayer.
std::optional<std::string> BoardStore::PlayerOfSecret(const std::string& secretHash) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<std::string> {
    const auto rows = c.Query("SELECT id FROM players WHERE secret_hash = $1", {V::Str(secretHash)});
    if (rows.empty()) return std::nullopt;
    return CellText(rows[0], 0);
  });
}

// The secret check and the update share one transaction, and both failures return before anything
// is written.
BoardStore::Rename BoardStore::RenamePlayer(const std::string& id, const std::string& secretHash,
                                            const std::string& name) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    const auto rows = c.Query("SELECT secret_hash FROM players WHERE id = $1", {V::Str(id)});
    if (rows.empty()) return Rename::NoSuchPlayer;
    if (CellText(rows[0], 0) != secretHash) return Rename::WrongSecret;
    c.Query("UPDATE players SET name = $1 WHERE id = $2", {V::Str(name), V::Str(id)});
    return Rename::Done;
  });
}

// A run is identified by the digest of its bytes: sending them again, as whichever player, stores
// nothing and returns the first run's id with its present status.
Submitted BoardStore::SubmitRun(const NewRun& run) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    const auto seen = c.Query("SELECT id, status FROM runs WHERE digest = $1", {V::Str(run.digest)});
    if (!seen.empty()) return Submitted{CellText(seen[0], 0), CellText(seen[0], 1), true};

    // Only a run that would change a board is flown: one that beats the player's verified
    // best on the world board or on the day it counts for (no best yet beats nothing).
    auto beatsBest = [&](const std::string& board) {
      // The claim must be strictly higher: against a verified best of 500, a claim of 500 is not
      // flown and 501 is. Runs still waiting for a verdict have no row here and do not count.
      const auto best = c.Query("SELECT score FROM best WHERE board = $1 AND player = $2",
                                {V::Str(board), V::Str(run.player)});
      return best.empty() || run.claimedScore > CellInt(best[0], 0);
    };
    // A claim below the player's world best can still be queued for the sake of the day's board.
    const bool worthFlying = beatsBest(kWorldBoard) || (run.dailyDate && beatsBest(*run.dailyDate));
    const std::string status = worthFlying ? "queued" : "not ranked";
    // A digest that already exists gives no returned row instead of an error, which is how a lost
    // race shows up below. A seed above the signed 64-bit range is stored as the negative number
    // with the same bits.
    const auto inserted = c.Query(
        "INSERT INTO runs (id, player, digest, recording, received, seed, daily_date, model,"
        " claimed_score, claimed_levels, status) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"
        " ON CONFLICT (digest) DO NOTHING RETURNING id",
        {V::Str(run.id), V::Str(run.player), V::Str(run.digest), V::Blob(run.recording), V::Int(run.received),
         V::Int(static_cast<int64_t>(run.seed)), run.dailyDate ? V::Str(*run.dailyDate) : V::Null(),
         V::Str(run.model), V::Int(run.claimedScore), V::Int(run.claimedLevels), V::Str(status)});
    if (inserted.empty()) {
      // The same bytes arrived on another connection meanwhile.
      const auto first = c.Query("SELECT id, status FROM runs WHERE digest = $1", {V::Str(run.digest)});
      return Submitted{CellText(first.at(0), 0), CellText(first.at(0), 1), true};
    }
    return Submitted{run.id, status, false};
  });
}

// Counts each player once. If 4 bests sort before this run and one is the player's own better run,
// the rank is 1 + 4 - 1 = 4. When the run is itself the player's best, its key equals the stored
// one and nothing is subtracted.
std::optional<int64_t> BoardStore::RankOf(SqlConnection& c, const std::string& board, const std::string& player,
                                          int64_t rankKey) {
  // Every other player whose best sorts before this run (the player's own best may too).
  const auto own = c.Query("SELECT rank_key FROM best WHERE board = $1 AND player = $2", {V::Str(board), V::Str(player)});
  const bool ownBefore = !own.empty() && CellInt(own[0], 0) < rankKey;
  return 1 + BestsBefore(c, board, rankKey) - (ownBefore ? 1 : 0);
}

std::optional<RunInfo> BoardStore::Run(const std::string& id) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<RunInfo> {
    const auto rows = c.Query(
        "SELECT id, player, status, score, levels, claimed_score, claimed_levels, model, reason, daily_date, seq"
        " FROM runs WHERE id = $1",
        {V::Str(id)});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows[0];
    RunInfo info;
    info.id = CellText(row, 0);
    info.player = CellText(row, 1);
    info.status = CellText(row, 2);
    const bool verified = info.status == "verified";
    // The replay's numbers once verified; before (and without) that, what the recording claims.
    info.score = verified ? CellInt(row, 3) : CellInt(row, 5);
    info.levels = verified ? CellInt(row, 4) : CellInt(row, 6);
    info.model = CellText(row, 7);
    info.reason = CellText(row, 8);
    if (row[9]) info.dailyDate = *row[9];
    // Ranks are worked out at each read, since other players' later runs shift them; without a
    // verified status both stay empty.
    if (verified) {
      const int64_t key = RankKey(info.score, CellInt(row, 10));
      info.worldRank = RankOf(c, kWorldBoard, info.player, key);
      if (info.dailyDate) info.dailyRank = RankOf(c, *info.dailyDate, info.player, key);
    }
    return info;
  });
}

std::optional<std::string> BoardStore::Recording(const std::string& id) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<std::string> {
    const auto rows = c.Query("SELECT recording FROM runs WHERE id = $1", {V::Str(id)});
    if (rows.empty()) return std::nullopt;
    return CellText(rows[0], 0);
  });
}

// Rows come in rank key order from the very first, so a row's position is its rank and the tree is
// not needed.
std::vector<BoardEntry> BoardStore::Top(const std::string& board, int64_t limit) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    const auto rows = c.Query(std::string(kEntryColumns) + " ORDER BY b.rank_key LIMIT $2",
                              {V::Str(board), V::Int(limit)});
    std::vector<BoardEntry> entries;
    for (size_t i = 0; i < rows.size(); ++i) entries.push_back(EntryOf(rows[i], static_cast<int64_t>(i) + 1));
    return entries;
  });
}

std::vector<BoardEntry> BoardStore::Around(const std::string& board, const std::string& player, int64_t limit) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<BoardEntry> entries;
    const auto own = c.Query(std::string(kEntryColumns) + " AND b.player = $2", {V::Str(board), V::Str(player)});
    // A player without a best on this board has no row to centre on, so the list is empty.
    if (own.empty() || limit < 1) return entries;
    const int64_t key = CellInt(own[0], 0);
    const int64_t rank = 1 + BestsBefore(c, board, key);
    // The nearest rows on each side, by the index; then a window of `limit` around the
    // player's row, shifted when one side runs short.
    // The keys that bound the nearest rows on each side (simple index walks, whatever plan
    // the database keeps for them), then every row between them in one range.
    const auto bounds = c.Query(
        "SELECT (SELECT min(rank_key) FROM (SELECT rank_key FROM best WHERE board = $1 AND rank_key < $2"
        " ORDER BY rank_key DESC LIMIT $3) before_keys),"
        " (SELECT max(rank_key) FROM (SELECT rank_key FROM best WHERE board = $1 AND rank_key > $2"
        " ORDER BY rank_key LIMIT $3) after_keys)",
        {V::Str(board), V::Int(key), V::Int(limit - 1)});
    // Up to limit - 1 keys are sought on each side, because one side may have to fill the whole
    // window. A side without rows gives NULL, and the player's own key then closes the range
    // there.
    const int64_t low = bounds.at(0)[0] ? CellInt(bounds[0], 0) : key;
    const int64_t high = bounds.at(0)[1] ? CellInt(bounds[0], 1) : key;
    std::vector<SqlRow> before, after;
    for (SqlRow& row : c.Query(std::string(kEntryColumns) + " AND b.rank_key >= $2 AND b.rank_key <= $3 ORDER BY b.rank_key",
                               {V::Str(board), V::Int(low), V::Int(high)})) {
      const int64_t at = CellInt(row, 0);
      // The player's own row is in the range too but matches neither branch; own[0] supplies it
      // later.
      if (at < key) before.insert(before.begin(), std::move(row));  // nearest first
      else if (at > key) after.push_back(std::move(row));
    }
    // Each side gets its half, then takes over what the other cannot fill. With limit 10, 9 rows
    // before and 1 after, takeBefore starts at min(4, 9) = 4, takeAfter is min(5, 1) = 1, and
    // takeBefore grows to min(8, 9) = 8, which with the player's row makes 10.
    const int64_t wantBefore = (limit - 1) / 2;
    int64_t takeBefore = std::min<int64_t>(wantBefore, static_cast<int64_t>(before.size()));
    const int64_t takeAfter = std::min<int64_t>(limit - 1 - takeBefore, static_cast<int64_t>(after.size()));
    takeBefore = std::min<int64_t>(limit - 1 - takeAfter, static_cast<int64_t>(before.size()));
    // Runs backwards because `before` is nearest first: for rank 12 and 4 rows, i = 3 gives rank 8
    // and i = 0 gives rank 11.
    for (int64_t i = takeBefore - 1; i >= 0; --i) entries.push_back(EntryOf(before[i], rank - 1 - i));
    entries.push_back(EntryOf(own[0], rank));
    for (int64_t i = 0; i < takeAfter; ++i) entries.push_back(EntryOf(after[i], rank + 1 + i));
    return entries;
  });
}

// Each turn of the loop is its own transaction, so rejecting a worn-out run is committed before
// the next one is looked for. It ends with a leased job, or with nullopt when no run is free.
std::optional<Job> BoardStore::ClaimJob(int64_t now, int64_t leaseSeconds, int64_t maxAttempts) {
  // SQLite has no FOR UPDATE clause, so the row lock is asked for on PostgreSQL only.
  const bool pg = pool_.dialect() == SqlConnection::Dialect::Postgres;
  for (;;) {
    auto claimed = pool_.Transaction(true, [&](SqlConnection& c) -> std::optional<Job> {
      // Other verifiers skip a row this one has locked instead of waiting for it.
      const auto rows = c.Query(
          std::string("SELECT seq, id, recording, attempts FROM runs WHERE status = 'queued'"
                      " AND (lease_until IS NULL OR lease_until < $1) ORDER BY seq LIMIT 1") +
              (pg ? " FOR UPDATE SKIP LOCKED" : ""),
          {V::Int(now)});
      if (rows.empty()) return std::nullopt;
      // The attempt count includes this claim: with maxAttempts 3, the third claim is still
      // leased, while the fourth makes it 4 and rejects the run.
      Job job{CellInt(rows[0], 0), CellText(rows[0], 1), CellText(rows[0], 2), {}, CellInt(rows[0], 3) + 1};
      if (job.attempts > maxAttempts) {
        c.Query("UPDATE runs SET status = 'rejected', reason = $1, lease_token = NULL, lease_until = NULL,"
                " finished = $2 WHERE seq = $3",
                {V::Str("rejected: its verification was cut off " + std::to_string(maxAttempts) + " times"),
                 V::Int(now), V::Int(job.seq)});
        job.seq = 0;  // looked at, not a job: take the next one
        return job;
      }
      // A fresh token for each claim shuts out the previous holder, whose token no longer matches
      // the row. The status stays 'queued' during the lease, so an expired one needs no clean-up
      // before the run is claimed again.
      job.lease = Secrets::RandomHex(16);
      c.Query("UPDATE runs SET lease_token = $1, lease_until = $2, attempts = $3 WHERE seq = $4",
              {V::Str(job.lease), V::Int(now + leaseSeconds), V::Int(job.attempts), V::Int(job.seq)});
      return job;
    });
    if (!claimed || claimed->seq != 0) return claimed;
  }
}

// Compares the token and not the time: a lease that has run out can still be renewed until another
// verifier claims the run.
bool BoardStore::RenewLease(const Job& job, int64_t until) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    return !c.Query("UPDATE runs SET lease_until = $1 WHERE seq = $2 AND lease_token = $3 AND status = 'queued'"
                    " RETURNING seq",
                    {V::Int(until), V::Int(job.seq), V::Str(job.lease)})
                .empty();
  });
}

bool BoardStore::FinishJob(const Job& job, const Verdict& verdict, int64_t now) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    const auto rows = c.Query(
        "UPDATE runs SET status = $1, score = $2, levels = $3, frames = $4, reason = $5, lease_token = NULL,"
        " lease_until = NULL, finished = $6 WHERE seq = $7 AND lease_token = $8 AND status = 'queued'"
        " RETURNING player, daily_date",
        {V::Str(verdict.verified ? "verified" : "rejected"), V::Int(verdict.score), V::Int(verdict.levels),
         V::Int(verdict.frames), verdict.verified ? V::Null() : V::Str(verdict.reason), V::Int(now),
         V::Int(job.seq), V::Str(job.lease)});
    // The update doubles as the lease check. It also clears the token, so finishing the same job
    // twice finds no row the second time.
    if (rows.empty()) return false;
    // True means the verdict was recorded, not that the run was accepted; a rejected run leaves
    // the boards alone.
    if (!verdict.verified) return true;
    const std::string player = CellText(rows[0], 0);
    // One player's bests change one verdict at a time (two verifiers may finish two of
    // their runs at once), so the score tree counts each player once.
    if (c.dialect() == SqlConnection::Dialect::Postgres)
      c.Query("SELECT id FROM players WHERE id = $1 FOR UPDATE", {V::Str(player)});
    std::vector<std::string> boards{kWorldBoard};
    if (rows[0][1]) boards.push_back(*rows[0][1]);
    const int64_t key = RankKey(verdict.score, job.seq);
    for (const std::string& board : boards) {
      // Must be read before the upsert replaces it, as the old score is needed to take the player
      // out of the tree. Each board is judged by itself, so a run can miss the world best and
      // still take the day's.
      const auto old = c.Query("SELECT score, rank_key FROM best WHERE board = $1 AND player = $2",
                               {V::Str(board), V::Str(player)});
      // A better score, or the same score from an earlier run (verified later), takes the row.
      if (!old.empty() && CellInt(old[0], 1) <= key) continue;
      c.Query(
          "INSERT INTO best (board, player, run_seq, score, rank_key) VALUES ($1, $2, $3, $4, $5)"
          " ON CONFLICT (board, player) DO UPDATE SET run_seq = excluded.run_seq, score = excluded.score,"
          " rank_key = excluded.rank_key",
          {V::Str(board), V::Str(player), V::Int(job.seq), V::Int(verdict.score), V::Int(key)});
      MoveInScoreTree(c, board, old.empty() ? std::nullopt : std::optional<int64_t>(CellInt(old[0], 0)), verdict.score);
    }
    return true;
  });
}

// Takes back the attempt that ClaimJob counted, so stopping a verifier does not bring the run
// nearer to rejection. Without the matching token nothing changes.
void BoardStore::ReleaseJob(const Job& job) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Query("UPDATE runs SET lease_token = NULL, lease_until = NULL, attempts = attempts - 1"
            " WHERE seq = $1 AND lease_token = $2 AND status = 'queued'",
            {V::Int(job.seq), V::Str(job.lease)});
  });
}

// Includes the runs being flown now, which stay 'queued' until their verdict.
int64_t BoardStore::QueuedRuns() {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    return CellInt(c.Query("SELECT count(*) FROM runs WHERE status = 'queued'").at(0), 0);
  });
}

}  // namespace starlift::server
