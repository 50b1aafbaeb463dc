// The end of a run: "Best", "Coins", "Score" and the run's record stored together, and the
// records ranked for the game-over screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "support/PrefsFolderFixture.h"
#include "profile/GameOverSave.h"
#include "profile/RunRecords.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

class GameOverSaveTest : public sl::test::PrefsFolderFixture {
 protected:
  static std::vector<int> Scores(const std::vector<RunRecord>& records) {
    std::vector<int> scores;
    for (const RunRecord& r : records) scores.push_back(r.score);
    return scores;
  }
};

// Best keeps the highest score, Coins becomes the sum 5 + 12 + 8 = 25, and Score is overwritten by
// each run, so the last 8 remains.
TEST_F(GameOverSaveTest, ThreeRunsInARowAreRecordedAndRanked) {
  struct Run {
    int score, level;
    const char* model;
    bool newBest;
  };
  const Run runs[] = {{5, 1, "Base", true}, {12, 2, "UFO", true}, {8, 2, "Base", false}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.score);
    // Asked before Save, because Save itself stores the new best: the run of 12 is compared with
    // the 5 left by the first run.
    EXPECT_EQ(GameOverSave::RaisesStoredBest(run.score), run.newBest) << "known before the save";
    const RunRecord saved = GameOverSave::Save(run.score, run.level, run.model);
    EXPECT_EQ(saved.newBest, run.newBest);
    EXPECT_EQ(GameOverSave::LastRunRaisedBest(), run.newBest);
    EXPECT_EQ(RunRecords::Last(), saved);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 12);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 25);
  EXPECT_EQ(PlayerPrefs::GetInt("Score"), 8);

  PlayerPrefs::Close();  // the records are in the file, not only in memory
  PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
  const std::vector<RunRecord> all = RunRecords::All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].model, "UFO");
  EXPECT_EQ(all[1].level, 2);
  EXPECT_EQ(all[1].coins, 12);
  EXPECT_EQ(all[1].index, 1u);
  // The time differs from run to run, so just the length of the text is checked against a sample
  // of the same form.
  EXPECT_EQ(all[2].playedAt.size(), std::string("2025-01-31 23:59:59").size());
  // Best ranks by score while All keeps the order of saving, and index goes on naming the place in
  // that order.
  EXPECT_EQ(Scores(RunRecords::Best()), (std::vector<int>{12, 8, 5}));
  EXPECT_EQ(RunRecords::Best().front().index, 1u);
}

TEST_F(GameOverSaveTest, AFirstRunOfNothingLeavesBestAbsentAndIsStillRecorded) {
  const RunRecord saved = GameOverSave::Save(0, 1, "Base");
  EXPECT_FALSE(saved.newBest);
  // A score of 0 raises nothing, so Best is not created, whereas Coins is written even though the
  // sum is 0.
  EXPECT_FALSE(PlayerPrefs::HasKey("Best"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("Score"), 0);
  EXPECT_EQ(RunRecords::All().size(), 1u);
  EXPECT_FALSE(GameOverSave::LastRunRaisedBest());
}

TEST_F(GameOverSaveTest, EqualScoresRankTheEarlierRunFirstAndOnlyFiveAreShown) {
  // Saved under index 0 to 6: the two nines are 2 and 5, the two sevens 0 and 3, and the scores 3
  // and 1 fall outside the five.
  for (int score : {7, 3, 9, 7, 1, 9, 4}) GameOverSave::Save(score, 1, "Base");
  const std::vector<RunRecord> best = RunRecords::Best();
  EXPECT_EQ(Scores(best), (std::vector<int>{9, 9, 7, 7, 4}));
  EXPECT_EQ(best[0].index, 2u);
  EXPECT_EQ(best[1].index, 5u);
  EXPECT_FALSE(best[1].newBest) << "equalling the best does not raise it";
}

TEST_F(GameOverSaveTest, CoinsEarnedAreWhatTheBalanceGained) {
  // Room for three more coins: of the ten earned, saved.coins holds the 3 that fitted.
  PlayerPrefs::SetInt("Coins", INT_MAX - 3);
  const RunRecord saved = GameOverSave::Save(10, 9, "Fighter");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), INT_MAX) << "the balance saturates";
  EXPECT_EQ(saved.coins, 3);
  EXPECT_EQ(saved.level, 6) << "levels are 1 to 6";
}

TEST_F(GameOverSaveTest, ClearingForgetsEveryRun) {
  GameOverSave::Save(4, 1, "Base");
  RunRecords::Clear();
  EXPECT_TRUE(RunRecords::All().empty());
  EXPECT_FALSE(RunRecords::Last().has_value());
  // Reopening shows that the clearing reached the file too.
  PlayerPrefs::Close();
  PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
  EXPECT_TRUE(RunRecords::All().empty());
}

}  // namespace
}  // namespace starlift::test
