// The store under the API, on SQLite and on PostgreSQL alike: boards, ranks and ties, the
// "not ranked" rule, the queue's leases, and the schema's versions.
#include <gtest/gtest.h>

#include "server/BoardStore.h"
#include "server/ConnectionPool.h"
#include "server/ServerHarness.h"

namespace starlift::server::test {
namespace {

class BoardStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    url = NewDatabaseUrl(GetParam(), folder);
    store = std::make_unique<BoardStore>(url, 2);
  }
  std::string Player(const std::string& name) {
    const std::string id = name + "-id";
    store->CreatePlayer(id, name, "hash-" + name, 0);
    return id;
  }
  /// A run of `player` claiming `score`, stored; its status.
  Submitted Send(const std::string& player, int64_t score, std::optional<std::string> day = std::nullopt) {
    NewRun run;
    run.id = "run" + std::to_string(++runs);
    run.player = player;
    run.digest = "digest" + std::to_string(runs);
    run.recording = std::string("bytes\0of", 8) + std::to_string(runs);
    run.received = 86400 * 20000;
    run.dailyDate = day;
    run.model = "Base";
    run.claimedScore = score;
    run.claimedLevels = 1;
    return store->SubmitRun(run);
  }
  /// Flies the oldest queued run to `score` (its recording's claim is not looked at here).
  std::string Verify(int64_t score) {
    std::optional<Job> job = store->ClaimJob(1000, 30, 3);
    EXPECT_TRUE(job);
    if (!job) return {};
    EXPECT_TRUE(store->FinishJob(*job, {true, score, 2, 100, {}}, 1001));
    return job->run;
  }
  static std::vector<std::string> Names(const std::vector<BoardEntry>& entries) {
    std::vector<std::string> names;
    for (const BoardEntry& e : entries) names.push_back(std::to_string(e.rank) + ":" + e.name);
    return names;
  }

  sl::test::TempFolder folder;
  std::string url;
  std::unique_ptr<BoardStore> store;
  int runs = 0;
};

TEST_P(BoardStoreTest, BoardsRankBestScoresWithTiesToTheEarlierRunAndCentreOnAPlayer) {
  const std::string a = Player("a"), b = Player("b"), c = Player("c"), d = Player("d"), e = Player("e");
  // b and c tie at 50; c's run came first. a's second, better run replaces its first.
  for (const auto& [who, score] : std::vector<std::pair<std::string, int>>{
           {a, 10}, {c, 50}, {b, 50}, {d, 70}, {e, 5}, {a, 60}}) {
    ASSERT_EQ(Send(who, score).status, "queued");
    Verify(score);
  }
  EXPECT_EQ(Names(store->Top(kWorldBoard, 10)),
            (std::vector<std::string>{"1:d", "2:a", "3:c", "4:b", "5:e"}));
  EXPECT_EQ(Names(store->Top(kWorldBoard, 2)), (std::vector<std::string>{"1:d", "2:a"}));
  struct Case {
    std::string player;
    int64_t limit;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {c, 3, {"2:a", "3:c", "4:b"}},
      {d, 3, {"1:d", "2:a", "3:c"}},  // at the top the window slides down
      {e, 3, {"3:c", "4:b", "5:e"}},  // at the bottom, up
      {b, 1, {"4:b"}},
      {c, 10, {"1:d", "2:a", "3:c", "4:b", "5:e"}},
      {"nobody", 3, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(Names(store->Around(kWorldBoard, k.player, k.limit)), k.rows) << k.player;
  // A run's rank: among the other players' bests.
  EXPECT_EQ(store->Run("run4")->worldRank, 1);
  EXPECT_EQ(store->Run("run3")->worldRank, 4);
  EXPECT_EQ(store->Run("run1")->worldRank, 4);  // a's first run (10) sits above e only
}

TEST_P(BoardStoreTest, ARunThatCannotBeatTheBestOnAnyOfItsBoardsIsNotRanked) {
  const std::string p = Player("p");
  Send(p, 40, "2027-01-01");
  Verify(40);
  struct Case {
    int64_t claimed;
    std::optional<std::string> day;
    const char* status;
  };
  const Case cases[] = {
      {40, std::nullopt, "not ranked"},  // as good is not better
      {39, "2027-01-01", "not ranked"},
      {39, "2027-01-02", "queued"},      // a new day's board has no best yet
      {41, std::nullopt, "queued"},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(p, c.claimed, c.day).status, c.status) << c.claimed;
  // The daily board holds only the day's run.
  EXPECT_EQ(Names(store->Top("2027-01-01", 10)), (std::vector<std::string>{"1:p"}));
  EXPECT_TRUE(store->Top("2027-01-03", 10).empty());
}

TEST_P(BoardStoreTest, ALeaseThatRunsOutIsTakenAgainAndOnlyTheHolderMarksTheRun) {
  const std::string p = Player("p");
  Send(p, 10);
  std::optional<Job> first = store->ClaimJob(100, 10, 3);
  ASSERT_TRUE(first);
  EXPECT_FALSE(store->ClaimJob(105, 10, 3)) << "held";
  EXPECT_TRUE(store->RenewLease(*first, 115));
  EXPECT_FALSE(store->ClaimJob(112, 10, 3)) << "renewed";
  std::optional<Job> second = store->ClaimJob(116, 10, 3);
  ASSERT_TRUE(second) << "the lease ran out";
  EXPECT_EQ(second->run, first->run);
  EXPECT_FALSE(store->RenewLease(*first, 200));
  EXPECT_FALSE(store->FinishJob(*first, {true, 99, 1, 1, {}}, 117)) << "the first verifier lost it";
  EXPECT_TRUE(store->FinishJob(*second, {true, 10, 1, 1, {}}, 118));
  EXPECT_FALSE(store->FinishJob(*second, {true, 10, 1, 1, {}}, 119)) << "marked once";
  EXPECT_EQ(store->Run(first->run)->score, 10);

  // A run whose flights keep dying is rejected after the last attempt; a released one is not
  // an attempt.
  Send(p, 20);
  std::optional<Job> released = store->ClaimJob(200, 10, 2);
  ASSERT_TRUE(released);
  store->ReleaseJob(*released);
  ASSERT_TRUE(store->ClaimJob(201, 10, 2));
  ASSERT_TRUE(store->ClaimJob(212, 10, 2));
  EXPECT_FALSE(store->ClaimJob(223, 10, 2));
  EXPECT_EQ(store->Run(released->run)->status, "rejected");
  EXPECT_EQ(store->QueuedRuns(), 0);
}

TEST_P(BoardStoreTest, TheSchemaIsMadeOnceAndANewerOneIsRefused) {
  Player("kept");
  store.reset();
  store = std::make_unique<BoardStore>(url, 1);  // opening again migrates nothing away
  EXPECT_TRUE(store->PlayerOfSecret("hash-kept"));
  ConnectionPool::Open(url)->Query("UPDATE schema_version SET version = 99", {});
  EXPECT_THROW(BoardStore(url, 1), SqlError);
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardStoreTest, ::testing::Values("sqlite", "postgresql"));

}  // namespace
}  // namespace starlift::server::test
