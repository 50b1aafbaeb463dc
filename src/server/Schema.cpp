#include "server/Schema.h"

#include <map>
#include <string>
#include <vector>

#include "server/ScoreTree.h"

namespace starlift::server {
namespace {

using Dialect = SqlConnection::Dialect;

// Step 1. A run's `seq` orders runs by arrival (ties on a board go to the earlier run);
// `best` holds each player's best verified run per board ("world", or a day's date), and
// `rank_key` sorts it: higher score first, then the earlier run, in one column both
// databases index and compare alike.
std::vector<std::string> StepOne(Dialect dialect) {
  const bool pg = dialect == Dialect::Postgres;
  const std::string serial = pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
  const std::string bytes = pg ? "BYTEA" : "BLOB";
  return {
      "CREATE TABLE players ("
      " id TEXT PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " secret_hash TEXT NOT NULL UNIQUE,"
      " created BIGINT NOT NULL)",
      "CREATE TABLE runs ("
      " seq " + serial + ","
      " id TEXT NOT NULL UNIQUE,"
      " player TEXT NOT NULL REFERENCES players(id),"
      " digest TEXT NOT NULL UNIQUE,"
      " recording " + bytes + " NOT NULL,"
      " received BIGINT NOT NULL,"
      " seed BIGINT NOT NULL,"
      " daily_date TEXT,"
      " model TEXT NOT NULL,"
      " claimed_score BIGINT NOT NULL,"
      " claimed_levels BIGINT NOT NULL,"
      " status TEXT NOT NULL,"
      " score BIGINT,"
      " levels BIGINT,"
      " frames BIGINT,"
      " reason TEXT,"
      " lease_token TEXT,"
      " lease_until BIGINT,"
      " attempts BIGINT NOT NULL DEFAULT 0,"
      " finished BIGINT)",
      "CREATE INDEX runs_queue ON runs(seq) WHERE status = 'queued'",
      "CREATE INDEX runs_player ON runs(player)",
      "CREATE TABLE best ("
      " board TEXT NOT NULL,"
      " player TEXT NOT NULL REFERENCES players(id),"
      " run_seq BIGINT NOT NULL,"
      " score BIGINT NOT NULL,"
      " rank_key BIGINT NOT NULL,"
      " PRIMARY KEY (board, player))",
      "CREATE INDEX best_rank ON best(board, rank_key)",
  };
}

// Step 2: the score tree (ScoreTree), counted from the bests already there.
void StepTwo(SqlConnection& c) {
  c.Query("CREATE TABLE score_tree ("
          " board TEXT NOT NULL,"
          " node BIGINT NOT NULL,"
          " players BIGINT NOT NULL,"
          " PRIMARY KEY (board, node))");
  std::map<std::pair<std::string, int64_t>, int64_t> counts;
  for (const SqlRow& row : c.Query("SELECT board, score FROM best"))
    for (int64_t node : ScoreTree::AddingNodes(ScoreTree::SlotOf(CellInt(row, 1)))) ++counts[{CellText(row, 0), node}];
  for (const auto& [at, players] : counts)
    c.Query("INSERT INTO score_tree (board, node, players) VALUES ($1, $2, $3)",
            {SqlValue::Str(at.first), SqlValue::Int(at.second), SqlValue::Int(players)});
}

}  // namespace

void Schema::Migrate(ConnectionPool& pool) {
  pool.Transaction(true, [&](SqlConnection& c) {
    const bool pg = c.dialect() == Dialect::Postgres;
    // Several servers starting at once on one PostgreSQL take turns here.
    if (pg) c.Query("SELECT pg_advisory_xact_lock(7041)");
    c.Query("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const auto rows = c.Query("SELECT max(version) FROM schema_version");
    const int64_t have = rows.empty() ? 0 : CellInt(rows[0], 0);
    if (have > kVersion)
      throw SqlError("the database's schema (version " + std::to_string(have) +
                     ") comes from a newer server (this one knows " + std::to_string(kVersion) + ")");
    if (have < 1)
      for (const std::string& statement : StepOne(c.dialect())) c.Query(statement);
    if (have < 2) StepTwo(c);
    if (have < kVersion) {
      c.Query("DELETE FROM schema_version");
      c.Query("INSERT INTO schema_version (version) VALUES ($1)", {SqlValue::Int(kVersion)});
    }
  });
}

}  // namespace starlift::server
