/*
 * Drives the score boards client against a scripted server and a hand-moved clock, and checks what
 * it sends, stores and reports. A run enters through the save hook into the outbox, which lives in
 * the player's preferences; each pumped frame takes in the answer that has come and may start the
 * next request. The fake answers at once inside the call, so a request and its effect lie one
 * frame apart. Time passes only when a test moves it, so waits can be checked on both sides of
 * their limit.
 */
#include "boards/Boards.h"

#include <gtest/gtest.h>

#include <deque>

#include "boards/PlayerName.h"
#include "boards/RunOutbox.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "support/PrefsFolderFixture.h"

namespace starlift {
namespace {

using Stage = BoardsRunStatus::Stage;

// A board server that answers what the test tells it, in order, and keeps what it was sent.
struct FakeServer {
  // Status 0 stands for no reply at all: the transport then fills in an error, as for a refused
  // connection.
  struct Answer {
    int status;
    std::string body;
  };
  std::deque<Answer> answers;
  std::vector<sl::HttpRequest> requests;

  void Install() {
    // The transport keeps a pointer to this server, so it has to be taken out again before the
    // fixture goes; TearDown does that.
    sl::HttpClient::SetTransportForTests([this](sl::HttpRequest request, std::function<void(sl::HttpResponse)> done) {
      requests.push_back(request);
      sl::HttpResponse response;
      // An empty queue leaves the response as constructed, so a test that scripts nothing plays an
      // unreachable server.
      if (!answers.empty()) {
        response.status = answers.front().status;
        response.body = answers.front().body;
        answers.pop_front();
      }
      if (response.status == 0) response.error = "connection refused";
      done(std::move(response));
    });
  }
  // An index past the end gives an empty text, so a request that was never made fails the
  // comparison instead of reading outside the vector.
  std::string Said(size_t i) const { return i < requests.size() ? requests[i].method + " " + requests[i].url : ""; }
};

// The same arguments give an equal recording each time, which lets a test encode a second one and
// compare it with the bytes sent.
Recording FinishedRun(int score, const std::string& daily = "") {
  Recording r;
  r.gameVersion = RecordingFile::GameVersion();
  r.seed = 7;
  r.model = "Base";
  r.input = "";
  r.result.score = score;
  r.daily = daily;
  return r;
}

class BoardsTest : public sl::test::PrefsFolderFixture {
 protected:
  void SetUp() override {
    PrefsFolderFixture::SetUp();
    // The boards' state is static and would carry over from the test before, so it is reset before
    // the server, clock and address are set.
    Boards::Reset();
    server.Install();
    Boards::clock = [this] { return now; };
    // The slash at the end is on purpose: the expected addresses have just one between v1 and the
    // path.
    Boards::Configure("http://127.0.0.1:9/api/v1/");
  }
  void TearDown() override {
    Boards::Reset();
    // The clock's lambda reads a member of this fixture and must not outlive it.
    Boards::clock = nullptr;
    sl::HttpClient::SetTransportForTests(nullptr);
    PrefsFolderFixture::TearDown();
  }
  /// A frame of the menus: answers delivered, the next request started.
  void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) Boards::Pump();
  }
  void Named() { Boards::SetName("Ada"); }
  // Writes the preferences directly, as if an earlier registration had succeeded, so the first
  // request of a test is the run and not the name.
  void Registered() {
    sl::PlayerPrefs::SetString(PrefKeys::kPlayerName, "Ada");
    sl::PlayerPrefs::SetString(PrefKeys::kPlayerId, "p1");
    sl::PlayerPrefs::SetString(PrefKeys::kPlayerSecret, "s3cr3t");
  }

  FakeServer server;
  double now = 100.0;
};

TEST_F(BoardsTest, ARunGoesOnceAfterTheNameIsRegisteredAndTheScreenShowsItsRanks) {
  ReplayDirector::onRunSaved(FinishedRun(42, "2027-01-01"));  // the run's save queues it
  Pump(3);
  // Nothing leaves before the player picked a name.
  EXPECT_TRUE(server.requests.empty());
  EXPECT_EQ(Boards::latest().stage, Stage::None);
  EXPECT_EQ(RunOutbox::Count(), 1u);

  Named();
  server.answers = {{201, R"({"player":"p1","secret":"s3cr3t"})"},
                    {202, R"({"run":"r9","status":"queued"})"},
                    {200, R"({"status":"queued"})"},
                    {200, R"({"status":"verified","score":42,"worldRank":3,"dailyRank":1})"}};
  // The first frame posts the name; the second takes in the secret and posts the run. The run's
  // own answer is still waiting, so the outbox empties only at the next frame.
  Pump(2);
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(server.Said(0), "POST http://127.0.0.1:9/api/v1/players");
  EXPECT_EQ(server.requests[0].body, R"({"name":"Ada"})");
  EXPECT_EQ(server.Said(1), "POST http://127.0.0.1:9/api/v1/runs");
  // The run's bytes as saved, under the secret the server gave.
  EXPECT_EQ(server.requests[1].body, RecordingFile::Encode(FinishedRun(42, "2027-01-01")));
  bool bearer = false;
  // The comparison binds tighter than the assignment, so one matching header among several is
  // enough.
  for (const auto& [name, value] : server.requests[1].headers) bearer |= name == "Authorization" && value == "Bearer s3cr3t";
  EXPECT_TRUE(bearer);
  Pump();
  EXPECT_EQ(RunOutbox::Count(), 0u);
  EXPECT_EQ(Boards::latest().stage, Stage::Sending);
  EXPECT_EQ(server.Said(2), "GET http://127.0.0.1:9/api/v1/runs/r9");

  // The verdict is asked for again a second later, not every frame.
  Pump(5);
  EXPECT_EQ(server.requests.size(), 3u);
  now += 1.0;
  // One frame asks again, the next takes in the verdict.
  Pump(2);
  EXPECT_EQ(Boards::latest().stage, Stage::Verified);
  EXPECT_EQ(Boards::latest().worldRank, 3);
  EXPECT_EQ(Boards::latest().dailyRank, 1);
  EXPECT_TRUE(Boards::latest().daily);
  EXPECT_EQ(Boards::worldRank(), 3);
  EXPECT_EQ(Boards::lastAnswer().value("status", ""), "verified");
}

TEST_F(BoardsTest, AServerThatCannotBeReachedKeepsTheRunAndIsTriedLessAndLessOften) {
  Registered();
  ReplayDirector::onRunSaved(FinishedRun(5));
  Pump(2);  // no answer at all
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(Boards::latest().stage, Stage::Offline);
  EXPECT_EQ(RunOutbox::Count(), 1u);
  // The waits grow: 2 s, then 4 s.
  now += 1.9;
  // The clock stands at 101.9. The failure was taken in at 100.0, so the next try is due at 102.0.
  Pump();
  EXPECT_EQ(server.requests.size(), 1u);
  now += 0.2;
  // At 102.1 the first frame sends and the second takes in the new failure, so the 4 s count from
  // here and end at 106.1.
  Pump(2);
  EXPECT_EQ(server.requests.size(), 2u);
  now += 3.9;
  // 106.0 is still 0.1 s early; the next step to 106.2 is past the limit.
  Pump();
  EXPECT_EQ(server.requests.size(), 2u);
  now += 0.2;
  server.answers = {{202, R"({"run":"r1","status":"queued"})"}};
  Pump(2);
  EXPECT_EQ(server.Said(2), "POST http://127.0.0.1:9/api/v1/runs");
  EXPECT_EQ(RunOutbox::Count(), 0u);
}

TEST_F(BoardsTest, EachAnswerOfTheServerDoesWhatItMeansForTheRun) {
  struct Case {
    const char* what;
    FakeServer::Answer send;
    FakeServer::Answer verdict;
    Stage stage;
    size_t stillQueued;
    const char* reason;
  };
  // A 400 or 413 settles the run: it leaves the queue with the server's error as its reason. After
  // 429, 503 or a 202 without a run id it stays queued, and the stage is Sending, not Offline,
  // because the server did answer. The 400 body needs the delimiter j since its text contains a
  // bracket followed by a quote, which would end a plain raw string.
  const Case cases[] = {
      {"verified", {202, R"({"run":"a","status":"queued"})"}, {200, R"({"status":"verified","worldRank":8})"},
       Stage::Verified, 0, ""},
      {"rejected after flying it", {202, R"({"run":"b","status":"queued"})"},
       {200, R"({"status":"rejected","reason":"replay: differs from the recording at frame 12"})"}, Stage::Rejected, 0,
       "replay: differs from the recording at frame 12"},
      {"not ranked", {202, R"({"run":"c","status":"not ranked"})"}, {200, R"({"status":"not ranked"})"},
       Stage::NotRanked, 0, ""},
      {"a file the server's game refuses", {400, R"j({"error":"run is damaged (its check sum does not match)"})j"},
       {0, ""}, Stage::Rejected, 0, "run is damaged (its check sum does not match)"},
      {"too large", {413, R"({"error":"a recording is at most 256 KB"})"}, {0, ""}, Stage::Rejected, 0,
       "a recording is at most 256 KB"},
      {"too many at once", {429, R"({"error":"slow down"})"}, {0, ""}, Stage::Sending, 1, ""},
      {"the server failing", {503, ""}, {0, ""}, Stage::Sending, 1, ""},
      {"an answer without a run id", {202, R"({"status":"queued"})"}, {0, ""}, Stage::Sending, 1, ""},
  };
  for (const Case& c : cases) {
    Boards::Reset();
    RunOutbox::Clear();
    server.requests.clear();
    server.Install();
    Boards::Configure("http://127.0.0.1:9/api/v1");
    Registered();
    ReplayDirector::onRunSaved(FinishedRun(30));
    server.answers = {c.send, c.verdict};
    // Post, answer and first question, verdict, and one frame to spare. The clock stands still, so
    // a run that has to wait is not sent twice and its verdict entry stays unused.
    Pump(4);
    EXPECT_EQ(Boards::latest().stage, c.stage) << c.what;
    EXPECT_EQ(RunOutbox::Count(), c.stillQueued) << c.what;
    EXPECT_EQ(Boards::latest().reason, c.reason) << c.what;
  }
}

TEST_F(BoardsTest, AnUnknownSecretRegistersAgainAndARefusedNameStopsTheSending) {
  Registered();
  ReplayDirector::onRunSaved(FinishedRun(5));
  server.answers = {{401, R"({"error":"unknown secret"})"}};
  Pump(2);
  EXPECT_EQ(sl::PlayerPrefs::GetString(PrefKeys::kPlayerSecret), "");
  EXPECT_EQ(sl::PlayerPrefs::GetString(PrefKeys::kPlayerName), "Ada");
  // Moves past the wait that may follow the refused secret, so that the name can be registered
  // again.
  now += 10.0;
  server.answers = {{400, R"({"error":"a name is 1 to 16 letters"})"}};
  Pump(2);
  EXPECT_EQ(server.Said(1), "POST http://127.0.0.1:9/api/v1/players");
  EXPECT_EQ(Boards::latest().stage, Stage::NameRefused);
  // Far beyond the 2 s and 4 s waits after a failed connection: a refused name is not simply
  // retried later, while the run stays queued.
  now += 1000.0;
  Pump(3);
  EXPECT_EQ(server.requests.size(), 2u);  // not that name again
  EXPECT_EQ(RunOutbox::Count(), 1u);
}

TEST_F(BoardsTest, LeavingForgetsTheNameAndTheSecretAndSendsNothingMore) {
  Registered();
  Boards::Leave();
  ReplayDirector::onRunSaved(FinishedRun(5));
  Pump(3);
  EXPECT_TRUE(server.requests.empty());
  for (const char* key : {PrefKeys::kPlayerName, PrefKeys::kPlayerId, PrefKeys::kPlayerSecret})
    EXPECT_FALSE(sl::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(BoardsTest, WithoutBoardsNothingIsQueuedOrSent) {
  Boards::Configure("");
  // With a name and secret in place, only the missing address can be what keeps the run back.
  Registered();
  EXPECT_FALSE(ReplayDirector::onRunSaved);
  // The hook is empty here, so the run is handed over directly to show that queueing itself also
  // refuses it.
  Boards::Queue(FinishedRun(5));
  Pump(3);
  EXPECT_EQ(RunOutbox::Count(), 0u);
  EXPECT_TRUE(server.requests.empty());
}

TEST_F(BoardsTest, TheQueueOutlivesTheProgramAndKeepsItsNewestRuns) {
  // The length 4 is needed because the bytes begin with a zero, where a plain C string would end.
  // Runs 0 to kMaxRuns + 1 are added, two more than fit, so 0 and 1 drop out and 2 becomes the
  // oldest.
  for (int i = 0; i < static_cast<int>(RunOutbox::kMaxRuns) + 2; ++i) RunOutbox::Add(std::string("\0run", 4) + std::to_string(i), "", i);
  // Closing and reopening the store stands for a restart of the program.
  sl::PlayerPrefs::Close();
  sl::PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
  const std::vector<RunOutbox::Entry> all = RunOutbox::All();
  ASSERT_EQ(all.size(), RunOutbox::kMaxRuns);
  EXPECT_EQ(all.front().bytes, std::string("\0run", 4) + "2");  // the two oldest made room
  EXPECT_EQ(all.back().score, static_cast<int>(RunOutbox::kMaxRuns) + 1);
  RunOutbox::Remove(all.front().serial);
  EXPECT_EQ(RunOutbox::Oldest()->bytes, std::string("\0run", 4) + "3");
}

TEST(PlayerNameTest, TheBoardsRuleIsCheckedBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    bool taken;
  };
  // Sixteen characters pass and seventeen do not. The last literal is split in two because a hex
  // escape would otherwise take the e of the word as another digit.
  const Case cases[] = {
      {"Ada", true},          {"  Ada Lovelace  ", true}, {"x_1-2", true},
      {"Ren\xc3\xa9", true},  // Latin-1 letters
      {"0123456789abcdef", true},  {"0123456789abcdefg", false}, {"", false},
      {"   ", false},              {"a\tb", false},                {"semi;colon", false},
      {"<b>", false},              {"caf\xc3", false},  // cut short
      {"\xc0\xaf", false},         // an overlong '/'
      {"\xe2\x80\xae" "evil", false},  // right-to-left override
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerName::Problem(c.name).empty(), c.taken) << c.name;
  EXPECT_EQ(PlayerName::Trimmed("  Ada  "), "Ada");
}

TEST_F(BoardsTest, ARefusedNameIsNotStored) {
  // The return value is the name as stored, trimmed, or empty when it was refused.
  EXPECT_EQ(Boards::SetName("no;way"), "");
  EXPECT_FALSE(sl::PlayerPrefs::HasKey(PrefKeys::kPlayerName));
  EXPECT_EQ(Boards::SetName(" Ada "), "Ada");
  EXPECT_EQ(sl::PlayerPrefs::GetString(PrefKeys::kPlayerName), "Ada");
}

}  // namespace
}  // namespace starlift
