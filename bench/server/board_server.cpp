// The board server's figures (`make bench-server`), each printed beside its bound:
//  - a verifier's throughput against `starlift --replay FILE --headless` run alone on the
//    same recordings (the isolation's cost);
//  - board reads (top 10, and 10 around a player) with 1,000,000 ranked players at 500
//    requests/s: p99, on SQLite and on PostgreSQL;
//  - 64 clients submitting real recordings for 60 s: every run verified, the server's peak RSS.
// Everything runs on 127.0.0.1: a throwaway PostgreSQL cluster, servers on free ports.
//   board_server_bench [--players N] [--read-seconds S] [--submit-seconds S] [--only verify|reads|submit]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "replay/RecordingFile.h"
#include "server/BoardStore.h"
#include "server/ConnectionPool.h"
#include "server/ReplayFlight.h"
#include "server/ScoreTree.h"
#include "server/ServerHarness.h"
#include "support/RunProgram.h"

using namespace starlift;
using namespace starlift::server;
using namespace starlift::server::test;
using Clock = std::chrono::steady_clock;

namespace {

// Goes from false to true and never back. Report and the scenarios set it on the main thread, and
// main turns it into the exit code.
bool failed = false;

// Any op other than "<=" is taken as ">=", and a value equal to the bound passes. A miss prints
// OVER in both directions. The flush shows each figure at once during a long run.
void Report(const std::string& figure, double value, const std::string& unit, const std::string& op, double bound) {
  const bool ok = op == "<=" ? value <= bound : value >= bound;
  if (!ok) failed = true;
  std::printf("%s: %.3g %s (bound %s %g) %s\n", figure.c_str(), value, unit.c_str(), op.c_str(), bound,
              ok ? "ok" : "OVER");
  std::fflush(stdout);
}

// prefix + n, put together without operator+ on a literal (a false alarm of GCC 12).
std::string Numbered(const char* prefix, int64_t n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes its own copy to sort. The index is p times the count, rounded down: for 5,000 values and p
// = 0.99 it is 4950, the 4,951st smallest. The min keeps p = 1 inside the vector, and an empty
// sample gives 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// --- verification throughput ---

void VerifyThroughput() {
  std::vector<std::string> recordings;
  FlyRecordings(1, 12, 4);
  for (int seed = 1; seed <= 12; ++seed) recordings.push_back(FlownRecording(seed, 4));
  sl::test::TempFolder folder;
  for (size_t i = 0; i < recordings.size(); ++i)
    sl::test::TempFolder::WriteBytes(folder.Join(Numbered("r", static_cast<int64_t>(i)) + ".replay"), recordings[i]);
  const ReplayFlight flight(STARLIFT_BINARY, FlightLimits{});
  // Each side keeps the fastest of its three rounds, which drops rounds slowed by other work on
  // the machine. Both sides go through the recordings one at a time, so the times compare like
  // with like.
  double plainBest = 1e9, flownBest = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto start = Clock::now();
    for (size_t i = 0; i < recordings.size(); ++i) {
      // Each plain replay gets a data folder of its own, so none starts with what an earlier one
      // wrote. Round 2, recording 11 uses d211; the names stay distinct while there are at most
      // 100 recordings.
      const std::string data = folder.Join(Numbered("d", round * 100 + static_cast<int64_t>(i)));
      std::string args = "--replay '";
      args += folder.Join(Numbered("r", static_cast<int64_t>(i)) + ".replay");
      args += "' --headless --data-dir '";
      args += data;
      args += "'";
      sl::test::RunProgram(STARLIFT_BINARY, args);
    }
    plainBest = std::min(plainBest, Seconds(Clock::now() - start));
    start = Clock::now();
    for (const std::string& r : recordings)
      if (!flight.Fly(r, [] { return true; }).verified) failed = true;
    flownBest = std::min(flownBest, Seconds(Clock::now() - start));
  }
  int64_t frames = 0;
  for (const std::string& r : recordings) frames += RecordingFile::Decode(r, "r").recording->result.frames;
  std::printf("verification: %zu recordings, %lld frames: plain replay %.2f s, verifier flight %.2f s\n",
              recordings.size(), static_cast<long long>(frames), plainBest, flownBest);
  // Plain time over flight time: 10.0 s against 10.5 s gives 0.95 and passes. The bound of 0.9
  // lets a flight take about 11% longer than a plain replay.
  Report("verifier throughput / plain headless replay", plainBest / flownBest, "x", ">=", 0.9);
}

// --- board reads ---

/// Fills a board of `players` ranked players straight into the store's tables.
void Fill(const std::string& url, int64_t players) {
  { BoardStore schema(url, 1); }
  auto c = ConnectionPool::Open(url);
  const bool pg = c->dialect() == SqlConnection::Dialect::Postgres;
  const std::string n = std::to_string(players);
  // Both dialects yield a column i counting from 1 to players. The BIGINT cast matters for the
  // score below: 1,000,000 * 7919 does not fit in 32 bits.
  const std::string series = pg ? "SELECT generate_series(CAST(1 AS BIGINT), " + n + ") AS i"
                                : "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + n +
                                      ") SELECT i FROM s";
  const std::string cat = pg ? "CAST(i AS TEXT)" : "i";
  // Scores spread over 0 .. 999,982, a few ties among them.
  const std::string score = "((i * 7919) % 999983)";
  // One transaction covers all the inserts, so a failure midway leaves no partly filled board
  // committed.
  c->Begin(true);
  // The ids run from p1 to p<players>; BoardReads draws its "around" players from the same range.
  c->Query("INSERT INTO players (id, name, secret_hash, created) SELECT 'p' || " + cat + ", 'Pilot ' || " + cat +
           ", 'h' || " + cat + ", 0 FROM (" + series + ") AS g");
  c->Query("INSERT INTO runs (seq, id, player, digest, recording, received, seed, model, claimed_score,"
           " claimed_levels, status, score, levels) SELECT i, 'r' || " + cat + ", 'p' || " + cat + ", 'd' || " + cat +
           ", " + (pg ? "'\\x00'::bytea" : "x'00'") + ", 1798761600, 0, 'Base', " + score + ", 3, 'verified', " +
           score + ", 3 FROM (" + series + ") AS g");
  // The key puts the inverted score in the high 32 bits and the run number in the low ones, so
  // ascending order lists the highest score first and breaks ties by the earlier run. Players 1
  // and 999,984 both score 7919, and player 1 sorts first. Run numbers must stay below 2^32 or
  // they would spill into the score.
  c->Query("INSERT INTO best (board, player, run_seq, score, rank_key) SELECT 'world', 'p' || " + cat + ", i, " +
           score + ", ((2147483647 - " + score + ") << 32) | i FROM (" + series + ") AS g");
  // Counts in memory how many players fall under each tree node, so each node is inserted once
  // with its final count. The score formula here repeats the SQL one above; the two must change
  // together, or the tree would disagree with the best table.
  std::map<int64_t, int64_t> tree;
  for (int64_t i = 1; i <= players; ++i)
    for (int64_t node : ScoreTree::AddingNodes(ScoreTree::SlotOf((i * 7919) % 999983))) ++tree[node];
  std::string sql;
  int rows = 0;
  // Sends the collected rows as one INSERT and empties the buffer. The guard covers the last call:
  // with exactly 4,000 nodes the loop has already flushed twice, and a VALUES list with no rows
  // would be a syntax error.
  auto flush = [&] {
    if (rows == 0) return;
    c->Query("INSERT INTO score_tree (board, node, players) VALUES " + sql);
    sql.clear();
    rows = 0;
  };
  for (const auto& [node, count] : tree) {
    if (rows > 0) sql += ",";
    sql += "('world'," + std::to_string(node) + "," + std::to_string(count) + ")";
    if (++rows == 2000) flush();
  }
  flush();
  if (pg) {
    // Inserting explicit seq values does not advance a PostgreSQL sequence. Without this, the next
    // run would be given a number that is already taken.
    c->Query("SELECT setval('runs_seq_seq', " + n + ")");
  }
  c->Commit();
  // Refreshes the planner's statistics after the bulk load, so that queries are not planned on
  // estimates from before it.
  if (pg) c->Query("ANALYZE");
}

void BoardReads(const std::string& backend, int64_t players, double seconds) {
  sl::test::TempFolder folder;
  const std::string url = NewDatabaseUrl(backend, folder);
  const auto filling = Clock::now();
  Fill(url, players);
  std::printf("board reads (%s): %lld ranked players filled in %.1f s\n", backend.c_str(),
              static_cast<long long>(players), Seconds(Clock::now() - filling));
  // BENCH_HOLD is a number of seconds to pause with the filled database in place, for looking at
  // it by hand. The pause comes before the server starts and outside all timing.
  if (std::getenv("BENCH_HOLD")) {
    std::printf("holding %s\n", url.c_str());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(std::getenv("BENCH_HOLD"))));
  }
  // Runs without verifiers, so only the board reads load the server.
  std::vector<std::string> args = ServerArgs(url, 0);
  args.insert(args.end(), {"--threads", "64"});
  ServerProcess server(args, folder.Join("server.log"));

  constexpr double kRate = 500;
  const int64_t total = static_cast<int64_t>(kRate * seconds);
  // Shared by all workers: each fetch-and-increment hands out one request number, so no request is
  // sent twice and a slow worker does not hold back the rest.
  std::atomic<int64_t> next{0};
  // One list per worker. Each thread appends only to its own, so no lock is needed, and they are
  // merged after the join.
  std::vector<std::vector<double>> top(32), around(32);
  std::atomic<int> errors{0};
  // Lies 200 ms ahead, so the threads can be up before the first request is due.
  const auto start = Clock::now() + std::chrono::milliseconds(200);
  std::vector<std::thread> workers;
  for (int w = 0; w < 32; ++w)
    workers.emplace_back([&, w] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      std::mt19937_64 random(static_cast<uint64_t>(w) * 7 + 1);
      for (int64_t i; (i = next++) < total;) {
        // Open loop: each request has its moment; a late answer counts from that moment.
        const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i / kRate));
        // Returns at once when the moment has passed, so a worker that is behind sends its next
        // request without waiting.
        std::this_thread::sleep_until(due);
        const bool isTop = i % 2 == 0;
        const std::string path = isTop ? "/api/v1/boards/world?limit=10"
                                       : "/api/v1/boards/world?limit=10&around=p" +
                                             std::to_string(1 + random() % static_cast<uint64_t>(players));
        const auto result = client.Get(path);
        // Request 250 is due 0.5 s after the start. Sent 8 ms late and answered 4 ms after that,
        // it counts as 12 ms.
        const double ms = Seconds(Clock::now() - due) * 1000;
        if (!result || result->status != 200) ++errors;
        (isTop ? top : around)[w].push_back(ms);
      }
    });
  for (auto& t : workers) t.join();
  std::vector<double> topAll, aroundAll;
  for (int w = 0; w < 32; ++w) {
    topAll.insert(topAll.end(), top[w].begin(), top[w].end());
    aroundAll.insert(aroundAll.end(), around[w].begin(), around[w].end());
  }
  std::printf("board reads (%s): %lld requests at %.0f/s, %d failed; top 10 p50 %.2f ms, around p50 %.2f ms\n",
              backend.c_str(), static_cast<long long>(total), kRate, errors.load(), Percentile(topAll, 0.5),
              Percentile(aroundAll, 0.5));
  if (errors > 0) failed = true;
  Report("board read p99, top 10, " + backend, Percentile(topAll, 0.99), "ms", "<=", 10);
  Report("board read p99, around a player, " + backend, Percentile(aroundAll, 0.99), "ms", "<=", 10);
}

// --- 64 submitting clients ---

int64_t PeakRssKb(int pid) {
  // VmHWM is the kernel's peak resident size of a process. For "VmHWM: 81920 kB" the six
  // characters of the label are cut, and stoll skips the blanks and stops before the unit, giving
  // 81920. The process must still be running; without the line the result is -1.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6));
  return -1;
}

void Submissions(const std::string& backend, double seconds, int verifiers) {
  sl::test::TempFolder folder;
  const std::string url = NewDatabaseUrl(backend, folder);
  // Distinct files of one real run: a preference key the game never reads tells them
  // apart, and each still replays to the same result.
  const Recording base = *RecordingFile::Decode(FlownRecording(5), "r").recording;
  std::vector<std::string> args = ServerArgs(url, verifiers);
  args.insert(args.end(), {"--threads", "96"});
  ServerProcess server(args, folder.Join("server.log"));
  std::atomic<int64_t> counter{0};
  std::atomic<int> lost{0};
  std::vector<std::vector<std::string>> runs(64);
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> clients;
  for (int k = 0; k < 64; ++k)
    clients.emplace_back([&, k] {
      while (Clock::now() < end) {
        Recording mine = base;
        // The shared counter gives each submission a different value, across all clients.
        mine.prefs.push_back({"BenchClientRun", sl::PrefKind::Int, static_cast<int>(counter++), {}});
        std::string name = "Client ";
        name += std::to_string(k);
        // Every submission registers a new player, even from the same client, so no player sends
        // more than one run.
        const Reply made = server.Post("/api/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
        const Player player{made.json().value("player", ""), made.json().value("secret", "")};
        if (player.secret.empty()) {
          // Counts every refusal, of a player or of a run, but prints only the first five over all
          // clients. After a refusal the client tries again without the pause.
          if (lost++ < 5)
            std::printf("a new player was refused: %d %s (transport error %d)\n", made.status, made.body.c_str(),
                        made.transportError);
          continue;
        }
        const Reply sent = SendRun(server, player, RecordingFile::Encode(mine));
        // 202 means accepted for later processing. Whether the run is verified is found out after
        // the clients have stopped.
        if (sent.status != 202) {
          if (lost++ < 5) std::printf("submission refused: %d %s (transport error %d)\n", sent.status, sent.body.c_str(), sent.transportError);
          continue;
        }
        runs[k].push_back(sent.json()["run"]);
        // The pause limits each client to 24 runs in the default 60 s, so at most 1,536 runs for
        // all 64.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      }
    });
  for (auto& t : clients) t.join();
  const double submitted = seconds;
  const auto draining = Clock::now();
  int64_t total = 0, verified = 0;
  for (const auto& list : runs)
    for (const std::string& run : list) {
      ++total;
      if (AwaitRun(server, run, 600)["status"] == "verified") ++verified;
    }
  // Read after every run has been waited for and while the server is still up, so the peak covers
  // the whole load.
  const int64_t rssKb = PeakRssKb(server.pid());
  std::printf("submissions (%s): 64 clients for %.0f s sent %lld runs (%d refused), %d verifiers; %lld verified,"
              " queue drained %.1f s after the last\n",
              backend.c_str(), submitted, static_cast<long long>(total), lost.load(), verifiers,
              static_cast<long long>(verified), Seconds(Clock::now() - draining));
  // Refused submissions count as well: 1,500 sent, 1,499 verified and 2 refused give 3, and only 0
  // passes.
  Report("runs not verified of those sent, 64 clients, " + backend, static_cast<double>(total - verified + lost), "runs",
         "<=", 0);
  Report("server peak RSS, 64 clients, " + backend, static_cast<double>(rssKb) / 1024, "MB", "<=", 200);
}

}  // namespace

int main(int argc, char** argv) try {
  int64_t players = 1000000;
  double readSeconds = 20, submitSeconds = 60;
  std::string only;
  // Flags are read in pairs with their values. A last flag without a value and unknown flags are
  // ignored; a value that is not a number throws and ends in the handler below.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--players") players = std::stoll(value);
    else if (flag == "--read-seconds") readSeconds = std::stod(value);
    else if (flag == "--submit-seconds") submitSeconds = std::stod(value);
    else if (flag == "--only") only = value;
  }
  // A quarter of the hardware threads, at least 2: 16 threads give 4. The minimum also covers
  // hardware_concurrency returning 0 when the count is unknown.
  const int verifiers = static_cast<int>(std::max(2u, std::thread::hardware_concurrency() / 4));
  if (only.empty() || only == "verify") VerifyThroughput();
  for (const char* backend : {"sqlite", "postgresql"}) {
    if (only.empty() || only == "reads") BoardReads(backend, players, readSeconds);
    if (only.empty() || only == "submit") Submissions(backend, submitSeconds, verifiers);
  }
  return failed ? 1 : 0;
} catch (const std::exception& e) {
  std::printf("board_server_bench: %s\n", e.what());
  return 1;
}
