// The board server as a player's game talks to it: a real server process on 127.0.0.1
// with the game binary flying every run, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "replay/DailySeed.h"
#include "replay/RecordingFile.h"
#include "server/ServerHarness.h"
#include "support/RunProgram.h"

namespace starlift::server::test {
namespace {

using nlohmann::json;

// Checks over HTTP what the server does with an uploaded recording: verify and rank it, reject it,
// leave it unranked or refuse it outright. Each test starts its own process with Start(),
// registers a player whose secret goes with the uploads, and sends bytes from FlownRecording. An
// accepted upload is answered with a run id before its verdict is known, so tests that need the
// verdict wait for it with AwaitRun. Expected scores come from decoding the same bytes here in the
// test. The folder holds the server's log, and the database URL must be set in SetUp before
// Start() passes it on.
class BoardApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The parameter is the backend's name from the instantiation at the end. The tests count on an
  // empty board, since one upload is expected to give world rank 1 and a single entry.
  void SetUp() override { database = NewDatabaseUrl(GetParam(), folder); }
  // The extra arguments go after the usual ones, and env carries settings such as the clock offset
  // of the daily test. The caller owns the process, which lasts as long as the returned pointer.
  std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}, std::vector<std::string> env = {}) {
    std::vector<std::string> args = ServerArgs(database);
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ServerProcess>(args, folder.Join("server.log"), env);
  }
  // Only for bytes known to decode, because the optional is dereferenced without a check.
  static Recording Decoded(const std::string& bytes) { return *RecordingFile::Decode(bytes, "run").recording; }
  std::string Log() const { return sl::test::TempFolder::ReadBytes(folder.Join("server.log")); }

  sl::test::TempFolder folder;
  std::string database;
};

TEST_P(BoardApiTest, ARealRunIsVerifiedAndRankedWithTheScoreItsReplayGives) {
  auto server = Start();
  // The whole object is compared, so a field added to this reply fails here too.
  EXPECT_EQ(server->Get("/api/v1").json(), (json{{"game", RecordingFile::GameVersion()}, {"replayFormat", 1}}));
  const Player ada = NewPlayer(*server, "  Ada Lovelace ");
  ASSERT_FALSE(ada.secret.empty());
  const std::string& bytes = FlownRecording(5);
  const RunResult truth = Decoded(bytes).result;

  const Reply sent = SendRun(*server, ada, bytes);
  ASSERT_EQ(sent.status, 202) << sent.body;
  const std::string run = sent.json()["run"];
  EXPECT_EQ(sent.json()["status"], "queued");
  const json status = AwaitRun(*server, run);
  EXPECT_EQ(status["status"], "verified") << status;
  EXPECT_EQ(status["score"], truth.score);
  EXPECT_EQ(status["levels"], truth.levels);
  EXPECT_EQ(status["model"], "Base");
  EXPECT_EQ(status["worldRank"], 1);
  EXPECT_FALSE(status.contains("dailyRank"));  // not the day's seed

  const json board = server->Get("/api/v1/boards/world").json();
  ASSERT_EQ(board["entries"].size(), 1u) << board;
  const json& entry = board["entries"][0];
  EXPECT_EQ(entry["rank"], 1);
  EXPECT_EQ(entry["name"], "Ada Lovelace");  // trimmed
  EXPECT_EQ(entry["score"], truth.score);
  EXPECT_EQ(entry["run"], run);
  // The replay is handed back byte for byte, not decoded and encoded again.
  EXPECT_EQ(server->Get("/api/v1/runs/" + run + "/replay").body, bytes);

  // The same bytes again, from anyone: the first run, not a second entry.
  const Player bob = NewPlayer(*server, "Bob");
  for (const Player& who : {ada, bob}) {
    const Reply again = SendRun(*server, who, bytes);
    EXPECT_EQ(again.json()["run"], run);
  }
  EXPECT_EQ(server->Get("/api/v1/boards/world").json()["entries"].size(), 1u);
  // Nothing of a secret reaches the log.
  EXPECT_EQ(Log().find(ada.secret), std::string::npos);
}

TEST_P(BoardApiTest, AForgedOrDamagedRecordingNeverRanksWithWhatItClaims) {
  auto server = Start();
  const Player mallory = NewPlayer(*server, "Mallory");
  const std::string& bytes = FlownRecording(6);
  const Recording real = Decoded(bytes);

  // Only the claimed result changes. The tape still flies the real run, so the replay cannot reach
  // the extra 1000 points.
  Recording inflated = real;
  inflated.result.score += 1000;
  // A byte of the tape changed in the middle, where the game's reader still takes it.
  Recording retaped = real;
  // Each attempt starts again from the real tape, so exactly one byte differs; an XOR with a
  // nonzero value is sure to change it. The search starts at the middle, index 50 of 101 bytes,
  // and stops at the first change that still decodes as replayable.
  for (size_t at = real.input.size() / 2; at < real.input.size(); ++at) {
    retaped.input = real.input;
    retaped.input[at] = static_cast<char>(retaped.input[at] ^ 0x5a);
    if (RecordingFile::Decode(RecordingFile::Encode(retaped), "run").replayable()) break;
  }
  // Also fails on an empty tape, where the loop above never runs.
  ASSERT_NE(retaped.input, real.input);
  // Encode recomputes the check sum: the files read as whole.
  const Reply claimed = SendRun(*server, mallory, RecordingFile::Encode(inflated));
  ASSERT_EQ(claimed.status, 202) << claimed.body;
  const json claimedStatus = AwaitRun(*server, claimed.json()["run"]);
  EXPECT_EQ(claimedStatus["status"], "rejected") << claimedStatus;
  EXPECT_NE(claimedStatus.value("reason", "").find("differs from the recording at frame"), std::string::npos);
  EXPECT_FALSE(claimedStatus.contains("worldRank"));

  {
    const Recording& forged = retaped;
    const std::string file = RecordingFile::Encode(forged);
    const Reply sent = SendRun(*server, mallory, file);
    ASSERT_EQ(sent.status, 202) << sent.body;
    const json status = AwaitRun(*server, sent.json()["run"]);
    // Either verdict is allowed, because a changed byte may or may not alter the flight. What
    // matters is that a verified run carries the score of its replay.
    if (status["status"] == "verified") {
      // Only the score the game itself gives that tape.
      sl::test::TempFolder::WriteBytes(folder.Join("f.replay"), file);
      const auto replayed = sl::test::RunProgram(STARLIFT_BINARY, "--headless --replay '" + folder.Join("f.replay") +
                                                                      "' --data-dir '" + folder.Join("d") + "'");
      ASSERT_FALSE(replayed.lines.empty());
      // The comma closes the number: "score 12," is not found in "score 120, levels 3".
      EXPECT_NE(replayed.lines.back().find("score " + std::to_string(status["score"].get<int>()) + ","),
                std::string::npos);
    } else {
      EXPECT_EQ(status["status"], "rejected") << status;
      EXPECT_NE(status["reason"].get<std::string>().find("differs from the recording"), std::string::npos) << status;
    }
  }
  const json entries = server->Get("/api/v1/boards/world").json()["entries"];
  for (const json& entry : entries) EXPECT_NE(entry["score"], inflated.result.score);
}

TEST_P(BoardApiTest, RequestsTheGameOrTheRulesRefuseGetTheirStatusAndOneLine) {
  auto server = Start();
  const Player player = NewPlayer(*server, "Grace");
  const std::string& bytes = FlownRecording(5);
  Recording older = Decoded(bytes);
  older.gameVersion = "0.0.9";
  struct Case {
    const char* what;
    Reply reply;
    int status;
    std::string says;
  };
  // From here to the end of the test this string hides the json type of the same name, so "json"
  // in the table below is the content type.
  const std::string json = "application/json";
  // All the requests are sent in order while this array is built, before the first reply is
  // checked. The limits are tried one step past the edge: 262145 bytes against 256 KB, and a name
  // of 17 letters against 16. The bad day is well formed, but February has no 30th.
  const Case cases[] = {
      {"another version", SendRun(*server, player, RecordingFile::Encode(older)), 400, "was recorded by Starlift 0.0.9"},
      {"not a replay", SendRun(*server, player, "{\"score\":99999}"), 400, "is not a Starlift replay"},
      {"cut short", SendRun(*server, player, bytes.substr(0, bytes.size() / 2)), 400, "is cut short"},
      {"over 256 KB", SendRun(*server, player, std::string(256 * 1024 + 1, 'x')), 413, "256 KB"},
      {"no secret", server->Post("/api/v1/runs", bytes, "application/octet-stream"), 401, "secret"},
      {"unknown secret", SendRun(*server, {player.id, std::string(64, 'a')}, bytes), 401, "secret"},
      {"empty name", server->Post("/api/v1/players", R"({"name":"   "})", json), 400, "1 to 16 characters"},
      {"long name", server->Post("/api/v1/players", R"({"name":"abcdefghijklmnopq"})", json), 400, "1 to 16"},
      {"markup", server->Post("/api/v1/players", R"({"name":"<b>x</b>"})", json), 400, "letters, digits"},
      {"control", server->Post("/api/v1/players", R"({"name":"\tBob"})", json), 400, "control characters"},
      {"no name", server->Post("/api/v1/players", R"({"nick":"x"})", json), 400, "{\"name\""},
      {"rename, wrong secret", server->Put("/api/v1/players/" + player.id, R"({"name":"Eve"})", "nope"), 401, "secret"},
      {"unknown run", server->Get("/api/v1/runs/0123456789abcdef"), 404, "no such run"},
      {"bad limit", server->Get("/api/v1/boards/world?limit=1000"), 400, "limit"},
      {"bad day", server->Get("/api/v1/boards/daily/2027-02-30"), 400, "YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body;
    EXPECT_NE(c.reply.json().value("error", "").find(c.says), std::string::npos) << c.what << ": " << c.reply.body;
  }
  // A name after NFC: "e" + combining acute is one letter, and a good rename shows.
  EXPECT_EQ(server->Post("/api/v1/players", "{\"name\":\"Rene\xcc\x81\"}", json).status, 201);
  EXPECT_EQ(server->Put("/api/v1/players/" + player.id, R"({"name":"Grace H"})", player.secret).status, 200);
}

TEST_P(BoardApiTest, ARunThatCannotBeatThePlayersBestIsNotRankedAndNotFlown) {
  auto server = Start();
  const Player player = NewPlayer(*server, "Linus");
  // Two real runs, the better (or as good) one first: the second cannot beat it.
  std::string better = FlownRecording(5), worse = FlownRecording(7);
  // After the swap the first score is at least the second. A tie needs no swap, as an equal score
  // does not beat the best either.
  if (Decoded(better).result.score < Decoded(worse).result.score) std::swap(better, worse);
  // Identical bytes would be answered as a repeat of the first run and never reach the rule tested
  // here.
  ASSERT_NE(better, worse);
  const std::string first = SendRun(*server, player, better).json()["run"];
  // Awaited before the second upload, so that the player already has a verified best to be
  // measured against.
  ASSERT_EQ(AwaitRun(*server, first)["status"], "verified");
  const Reply second = SendRun(*server, player, worse);
  EXPECT_EQ(second.json()["status"], "not ranked") << second.body;
  EXPECT_EQ(server->Get("/api/v1/runs/" + second.json()["run"].get<std::string>()).json()["status"], "not ranked");
  // Flown once only: the first.
  const std::string log = Log();
  size_t flights = 0;
  // Stepping one past each match keeps find from returning the same place for ever.
  for (size_t at = 0; (at = log.find("verifier: run ", at)) != std::string::npos; ++at) ++flights;
  EXPECT_EQ(flights, 1u) << log;
}

TEST_P(BoardApiTest, TheDailySeedIsTheSharedTablesOnEachDayAndOtherSeedsStayOffTheDay) {
  std::ifstream table(std::string(STARLIFT_SOURCE_DIR) + "/tests/replay/daily-seeds.tsv");
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string date, seed;
    // Skips blank lines, lines starting with #, lines with fewer than two fields and those whose
    // first field is not a date.
    if (line.empty() || line[0] == '#' || !(fields >> date >> seed) || !DailySeed::Parse(date)) continue;
    rows.emplace_back(date, seed);
  }
  ASSERT_FALSE(rows.empty());
  // Samples the table instead of starting a server for each row: 10 rows give a step of 3 and the
  // rows 0, 3, 6 and 9. With fewer than 3 rows the division gives 0, and the minimum of 1 keeps
  // the loop moving.
  for (size_t i = 0; i < rows.size(); i += std::max<size_t>(1, rows.size() / 3)) {
    const CalendarDate day = *DailySeed::Parse(rows[i].first);
    // Noon leaves twelve hours on either side, so the seconds spent starting the server cannot tip
    // it into another date. Day 1 gives 86400 + 43200 = 129600.
    const int64_t noon = DailySeed::DaysSinceEpoch(day) * 86400 + 43200;
    // Negative for a day already past, positive for one to come.
    const int64_t offset = noon - static_cast<int64_t>(std::time(nullptr));
    auto server = Start({}, {"STARLIFT_SERVER_NOW_OFFSET=" + std::to_string(offset)});
    const json daily = server->Get("/api/v1/daily").json();
    EXPECT_EQ(daily["date"], rows[i].first);
    EXPECT_EQ(std::to_string(daily["seed"].get<uint64_t>()), rows[i].second);
    if (i == 0) {
      // A run of another seed is on the world board, never on the day's.
      const Player player = NewPlayer(*server, "Daily");
      const std::string run = SendRun(*server, player, FlownRecording(5)).json()["run"];
      EXPECT_EQ(AwaitRun(*server, run)["status"], "verified");
      EXPECT_EQ(server->Get("/api/v1/boards/daily/" + rows[i].first).json()["entries"].size(), 0u);
      EXPECT_EQ(server->Get("/api/v1/boards/world").json()["entries"].size(), 1u);
    }
  }
}

// Each test runs once per value; the default names end in /0 for sqlite and /1 for postgresql,
// which helps when filtering.
INSTANTIATE_TEST_SUITE_P(Backends, BoardApiTest, ::testing::Values("sqlite", "postgresql"));

}  // namespace
}  // namespace starlift::server::test
