// The real game scene's end of a run, in a child process killed between any two statements
// of the game-over save or the writes of its recordings: the preference file then holds the
// whole run ("Best", "Coins", "Score" and its record) or none of it, and by the next run's
// start "best.replay" is the recording of the run that set "Best", or there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "replay/BestRecording.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayFolder.h"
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
  ASSERT_TRUE(RecordingFile::Load(ReplayFolder::BestPath()).recording) << "run 1 set the best";
  PlayerPrefs::Close();

  // Each cut starts from a copy of the data folder as run 1 left it; the child plays run 2
  // to its save, armed when the game-over wait is nearly over, so only the save's
  // statements and the recordings' writes count.
  auto data = [&](int cut) { return folder.Join("run" + std::to_string(cut)); };
  auto copy = [&](int cut) { return data(cut) + "/prefs.sqlite3"; };
  int keptRun2 = 0;
  const int cuts = sl::test::ForEachSaveCut(
      [&](int cut) {
        std::filesystem::create_directories(data(cut));
        std::filesystem::copy_file(folder.Join("prefs.sqlite3"), copy(cut));
        std::filesystem::copy(folder.Join("replays"), data(cut) + "/replays");
        sl::DataFolder::Set(data(cut));
        PlayerPrefs::Open(copy(cut));
        StartMenu();
        sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
        Frames(2);
        auto* fly = scene().FindWithTag("Rocket")->GetComponent<RocketFly>();
        fly->score = 9;
        fly->GameOver();
        Frames(170);
        sl::test::CutAfterStatement(cut, true);
        for (int i = 0; i < 100 && sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver; ++i)
          Frames(1);
        if (sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver) _exit(3);
      },
      [&](int cut, bool cutOff) {
        sl::DataFolder::Set(data(cut));
        ASSERT_TRUE(PlayerPrefs::Open(copy(cut)));
        BestRecording::Settle();  // what the next run's start does first
        const RecordingFile::Loaded best = RecordingFile::Load(ReplayFolder::BestPath());
        if (best.recording) {
          EXPECT_EQ(best.recording->result.score, PlayerPrefs::GetInt(PrefKeys::kBest))
              << "the ghost would fly a run that is not the best";
        }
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
          EXPECT_TRUE(best.recording) << "and its recording is the best";
        }
        keptRun2 += cutOff && second;
      });
  EXPECT_GE(cuts - keptRun2, 4) << "three keys and a row, each a statement inside the transaction";
  EXPECT_GE(keptRun2, 3) << "after the commit: the recordings' writes and the key naming the best one";
}

}  // namespace
}  // namespace starlift::test
