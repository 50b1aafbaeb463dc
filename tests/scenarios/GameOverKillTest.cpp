// The real game scene's end of a run, in a child process killed between any two statements
// of the game-over save: the preference file then holds the whole run ("Best", "Coins",
// "Score" and its record) or none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "rocket/RocketFly.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"
#include "support/SaveCuts.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

class GameOverKillTest : public ContentFixture {
 protected:
  /// The menu's start-up fills the template registry and writes the first-run defaults.
  void StartMenu() {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
  }
  /// Plays a run to its end with `score`: the game-over routine saves 3 s after GameOver.
  void PlayRun(int score) {
    StartMenu();
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    Frames(2);
    sl::GameObject* rocket = scene().FindWithTag("Rocket");
    ASSERT_NE(rocket, nullptr);
    auto* fly = rocket->GetComponent<RocketFly>();
    fly->score = score;
    fly->GameOver();
    for (int i = 0; i < 400 && sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver; ++i) Frames(1);
  }
};

TEST_F(GameOverKillTest, AKillDuringTheSaveKeepsTheWholeRunOrNoneOfIt) {
  PlayerPrefs::SetInt(PrefKeys::kHintsShown, 1);
  PlayerPrefs::SetInt(PrefKeys::kCoins, 20);
  PlayRun(6);  // run 1 is whole on disk before the child starts
  ASSERT_EQ(sl::SceneManager::activeBuildIndex(), SceneIndex::kGameOver);
  // Points scored during the game-over wait count, so the run's values are read back.
  const int best1 = PlayerPrefs::GetInt(PrefKeys::kBest);
  const int coins1 = PlayerPrefs::GetInt(PrefKeys::kCoins);
  const int score1 = PlayerPrefs::GetInt(PrefKeys::kScore);
  ASSERT_GE(score1, 6);
  ASSERT_EQ(RunRecords::All().size(), 1u);
  PlayerPrefs::Close();
  const std::string store = folder.Join("prefs.sqlite3");

  // Each cut starts from a copy of the store as run 1 left it; the child plays run 2 to its
  // save, armed when the game-over wait is nearly over, so only the save's statements count.
  auto copy = [&](int cut) { return folder.Join("run" + std::to_string(cut) + ".sqlite3"); };
  int keptRun2 = 0;
  const int cuts = sl::test::ForEachSaveCut(
      [&](int cut) {
        std::filesystem::copy_file(store, copy(cut));
        PlayerPrefs::Open(copy(cut));
        StartMenu();
        sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
        Frames(2);
        auto* fly = scene().FindWithTag("Rocket")->GetComponent<RocketFly>();
        fly->score = 9;
        fly->GameOver();
        Frames(170);
        sl::test::CutAfterStatement(cut);
        for (int i = 0; i < 100 && sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver; ++i)
          Frames(1);
        if (sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver) _exit(3);
      },
      [&](int cut, bool cutOff) {
        ASSERT_TRUE(PlayerPrefs::Open(copy(cut)));
        const size_t runs = RunRecords::All().size();
        ASSERT_TRUE(runs == 1 || runs == 2);
        const bool second = runs == 2;
        if (!second) {
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kBest), best1);
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kCoins), coins1);
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kScore), score1);
        } else {
          const RunRecord run2 = *RunRecords::Last();
          EXPECT_GE(run2.score, 9);
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kBest), std::max(best1, run2.score));
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kCoins), coins1 + run2.score);
          EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kScore), run2.score);
          EXPECT_EQ(run2.newBest, run2.score > best1);
        }
        PlayerPrefs::Close();
        if (!cutOff) {
          EXPECT_TRUE(second) << "a save that finished is kept";
        }
        keptRun2 += cutOff && second;
      });
  EXPECT_GE(cuts - keptRun2, 4) << "three keys and a row, each a statement inside the transaction";
  EXPECT_EQ(keptRun2, 1) << "only a cut after the commit keeps the run";
}

}  // namespace
}  // namespace starlift::test
