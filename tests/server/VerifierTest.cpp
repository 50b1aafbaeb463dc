// The verifiers under the ways they die: a server killed while runs wait and fly, several
// verifier processes on one PostgreSQL, and game binaries that hang, spin, crash or lie,
// none of which may cost more than its own run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <map>
#include <regex>
#include <thread>

#include "server/ServerHarness.h"

namespace starlift::server::test {
namespace {

using nlohmann::json;

/// How often each run was marked verified in these logs.
std::map<std::string, int> VerifiedLines(const std::vector<std::string>& logs) {
  static const std::regex kLine(R"(verifier: run ([0-9a-f]+) verified)");
  // Only runs that occur in a log get a key, so callers ask count() before at(), which throws on a
  // missing one.
  std::map<std::string, int> counts;
  for (const std::string& log : logs)
    for (std::sregex_iterator it(log.begin(), log.end(), kLine), end; it != end; ++it) ++counts[(*it)[1]];
  return counts;
}

// Runs each TEST_P once per database kind, on a new database and folder. Servers are locals of the
// test body, so they are gone before the folder is removed.
class VerifierTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { database = NewDatabaseUrl(GetParam(), folder); }
  std::string Read(const std::string& name) const { return sl::test::TempFolder::ReadBytes(folder.Join(name)); }
  sl::test::TempFolder folder;
  std::string database;
};

TEST_P(VerifierTest, AServerKilledWhileRunsWaitAndFlyLosesNoneAndVerifiesNoneTwice) {
  constexpr int kRuns = 8;
  std::vector<std::string> args = ServerArgs(database, 1);
  // A run the killed server held is bound to it only until its lease ends, so a short lease lets
  // the second server take it up well within AwaitRun's 120 s.
  args.insert(args.end(), {"--lease", "2"});
  std::vector<std::string> runs;
  // Flown beforehand, so the sends below follow each other quickly and runs pile up behind the
  // single verifier.
  FlyRecordings(20, kRuns);
  {
    ServerProcess server(args, folder.Join("first.log"));
    for (int i = 0; i < kRuns; ++i) {
      const Player player = NewPlayer(server, "Pilot " + std::to_string(i));
      runs.push_back(SendRun(server, player, FlownRecording(20 + i)).json()["run"]);
    }
    // The first verdict is in, so the verifier is flying the next run when the kill comes.
    AwaitRun(server, runs[0]);
    server.Signal(SIGKILL);
    // Wait gives the negated signal, -9, and returns only when the process has ended, so the two
    // servers do not share the database at any moment.
    EXPECT_EQ(server.Wait(), -SIGKILL);
  }
  ServerProcess again(args, folder.Join("second.log"));
  for (const std::string& run : runs) EXPECT_EQ(AwaitRun(again, run)["status"], "verified") << run;
  const auto counts = VerifiedLines({Read("first.log"), Read("second.log")});
  // Zero is allowed: a killed server may not have written its line. The statuses above show that
  // each run was verified; this only rules out a second time.
  for (const std::string& run : runs) EXPECT_LE(counts.count(run) ? counts.at(run) : 0, 1) << run;
  EXPECT_EQ(again.Get("/api/v1/boards/world?limit=100").json()["entries"].size(), static_cast<size_t>(kRuns));
}

TEST_P(VerifierTest, AGameThatHangsSpinsCrashesOrLiesCostsOnlyItsRun) {
  struct Case {
    const char* what;
    std::string script;  // the "game" binary's body
    std::vector<std::string> limits;
    std::string reason;
  };
  // exec makes sleep take the shell's place, so there is one process to stop. $$ is the shell's
  // own id and SEGV is signal 11. The fourth game prints a matching replay line but exits with 3,
  // so its output alone must not win a verdict. The last flies the real game within 67108864
  // bytes, 64 MiB.
  const Case cases[] = {
      {"hangs", "exec sleep 60", {"--flight-seconds", "2"}, "took longer than 2 s"},
      {"spins", "while :; do :; done", {"--flight-cpu", "1"}, "more than 1 s of CPU time"},
      {"crashes", "kill -SEGV $$", {}, "crashed (signal 11)"},
      {"claims a match but fails",
       "echo 'replay: score 99999, levels 6, frames 10, matches the recording'; exit 3", {}, "score 99999"},
#ifndef STARLIFT_SANITIZED  // a sanitized game cannot start under any memory limit
      {"real game, no room", "exec " STARLIFT_BINARY " \"$@\"", {"--flight-memory", "67108864"}, "the game crashed"},
#endif
  };
  const std::string& recording = FlownRecording(5);
  int index = 0;
  for (const Case& c : cases) {
    const std::string game = folder.Join("game" + std::to_string(index));
    sl::test::TempFolder::WriteBytes(game, "#!/bin/sh\n" + c.script + "\n");
    ::chmod(game.c_str(), 0755);
    // A new database per case keeps the board check below about this run alone.
    const std::string own = GetParam() == "sqlite" ? "sqlite:" + folder.Join("db" + std::to_string(index))
                                                    : NewDatabaseUrl(GetParam(), folder);
    std::vector<std::string> args = ServerArgs(own, 1, game);
    args.insert(args.end(), c.limits.begin(), c.limits.end());
    ServerProcess server(args, folder.Join("hostile.log"));
    const Player player = NewPlayer(server, "Hostile");
    const json status = AwaitRun(server, SendRun(server, player, recording).json()["run"]);
    EXPECT_EQ(status["status"], "rejected") << c.what << ": " << status;
    // value() gives an empty text when there is no reason, so the check fails with its message
    // instead of throwing.
    EXPECT_NE(status.value("reason", "").find(c.reason), std::string::npos) << c.what << ": " << status;
    EXPECT_EQ(server.Get("/api/v1").status, 200) << c.what;
    EXPECT_TRUE(server.Get("/api/v1/boards/world").json()["entries"].empty()) << c.what;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, VerifierTest, ::testing::Values("sqlite", "postgresql"));

TEST(VerifierQueueTest, TwoVerifyWorkersOnOnePostgresVerifyEachOfFiftyRunsExactlyOnce) {
  constexpr int kRuns = 50;
  sl::test::TempFolder folder;
  const std::string database = PostgresCluster::Shared().NewDatabase();
  FlyRecordings(100, kRuns);
  // No verifiers here: all fifty runs stay queued until the workers start, so the two meet a full
  // queue and compete for it.
  ServerProcess api(ServerArgs(database, 0), folder.Join("api.log"));
  std::vector<std::string> runs;
  for (int i = 0; i < kRuns; ++i) {
    const Player player = NewPlayer(api, "Pilot " + std::to_string(i));
    runs.push_back(SendRun(api, player, FlownRecording(100 + i)).json()["run"]);
  }
  std::vector<std::unique_ptr<ServerProcess>> workers;
  std::vector<std::string> verify{"verify", "--database", database, "--verifiers", "2", "--game", STARLIFT_BINARY};
#ifdef STARLIFT_SANITIZED
  verify.insert(verify.end(), {"--flight-memory", "0"});
#endif
  for (int w = 0; w < 2; ++w)
    workers.push_back(std::make_unique<ServerProcess>(verify, folder.Join("worker" + std::to_string(w) + ".log")));
  for (const std::string& run : runs) EXPECT_EQ(AwaitRun(api, run)["status"], "verified") << run;
  workers.clear();  // stopped: their logs are whole
  const auto counts = VerifiedLines({sl::test::TempFolder::ReadBytes(folder.Join("worker0.log")),
                                     sl::test::TempFolder::ReadBytes(folder.Join("worker1.log"))});
  // Exactly one, summed over both logs: 2 would mean a run was verified twice, 0 that neither
  // worker logged it.
  for (const std::string& run : runs) EXPECT_EQ(counts.count(run) ? counts.at(run) : 0, 1) << run;
}

}  // namespace
}  // namespace starlift::server::test
