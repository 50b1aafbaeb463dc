// The game-over screen after real runs: the scores, "New best!", the coins earned, and the
// five best runs in order with the run just ended marked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "frontend/RestartMenu.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "rocket/RocketFly.h"
#include "profile/GameOverSave.h"
#include "profile/PrefKeys.h"
#include "MenuFixture.h"
#include "shared/SceneIndex.h"
#include "support/DiskFull.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

// Ends runs with chosen scores and reads back what the game-over screen shows: captions, record
// rows, visibility and layout. PlayRun goes through the real scenes from menu to game over, while
// some tests call GameOverSave::Save or load the screen directly. Best score, coins and records
// carry over from one run to the next within a test, so the order of the runs decides what is
// expected. The screen needs a frame after loading before it is read.
class RestartMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Stored before the menu opens, so the hints already count as shown when the first run starts.
    PlayerPrefs::SetInt(PrefKeys::kHintsShown, 1);
    OpenMenu();
  }
  /// A run from the menu's start button that ends with `score` (held there while the
  /// game-over banner shows, so planets passed meanwhile do not change it).
  void PlayRun(int score) {
    // Loads the menu afresh, because an earlier PlayRun leaves the game-over screen active.
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
    Click(MenuScene::kStartButton);
    Frames(2);
    ASSERT_EQ(sl::SceneManager::activeBuildIndex(), SceneIndex::kGame);
    auto* fly = scene().FindWithTag("Rocket")->GetComponent<RocketFly>();
    fly->score = score;
    fly->GameOver();
    // The scene is checked before each write through fly, since the rocket goes away with the game
    // scene. The limit of 400 frames turns a banner that never ends into the failed assertion
    // below.
    for (int i = 0; i < 400 && sl::SceneManager::activeBuildIndex() == SceneIndex::kGame; ++i) {
      fly->score = score;
      Frames(1);
    }
    ASSERT_EQ(sl::SceneManager::activeBuildIndex(), SceneIndex::kGameOver);
    Frames(1);
  }
  // In canvas units with y growing downwards, so min.y is the top edge and max.y the bottom one.
  static sl::UiRect RectOf(const std::string& path) { return sl::RectTransform::FrameOf(&At(path)).CanvasRect(); }
  // A hidden parent hides its children here too, and a path that does not exist also counts as not
  // visible.
  static bool Visible(const std::string& path) {
    const sl::GameObject* go = scene().Find(path);
    return go != nullptr && go->activeInHierarchy();
  }
  /// The table as shown: "rank score level model" per visible row, "*" after the marked one.
  static std::vector<std::string> Table() {
    std::vector<std::string> rows;
    for (int i = 1; i <= 5; ++i) {
      const std::string row = "GameOverCanvas/RecordsTable/Row" + std::to_string(i);
      // Unused rows are hidden and left out, so two stored runs give a table of two strings.
      if (!Visible(row)) continue;
      std::string line;
      for (const char* cell : {"Rank", "Score", "Level", "Model"})
        line += (line.empty() ? "" : " ") + CaptionOf(row + "/" + cell).text;
      // The star stands for the row's highlight. The arrow in the expected rows is part of the
      // Rank caption, so a marked row has to show both.
      if (Visible(row + "/Highlight")) line += " *";
      rows.push_back(line);
    }
    return rows;
  }
};

TEST_F(RestartMenuTest, ThreeRunsInARowShowTheRecordsInOrderWithTheRunJustEndedMarked) {
  PlayerPrefs::SetString("Selected", "UFO");
  struct Run {
    int score;
    const char* best;
    bool newBest;
    const char* coins;
    std::vector<std::string> table;
  };
  // The runs build on each other: 12 beats 5 and moves it to second place, then 8 lands between
  // them and leaves the best score at 12.
  const Run runs[] = {
      {5, "Best score: 5", true, "+5 coins", {"\u25B6 1 5 1 UFO *"}},
      {12, "Best score: 12", true, "+12 coins", {"\u25B6 1 12 2 UFO *", "2 5 1 UFO"}},
      {8, "Best score: 12", false, "+8 coins", {"1 12 2 UFO", "\u25B6 2 8 2 UFO *", "3 5 1 UFO"}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.score);
    PlayRun(run.score);
    EXPECT_EQ(CaptionOf("GameOverCanvas/ScoreLabel").text, "You score: " + std::to_string(run.score));
    EXPECT_EQ(CaptionOf("GameOverCanvas/BestLabel").text, run.best);
    EXPECT_EQ(Visible("GameOverCanvas/NewBestLabel"), run.newBest);
    // The saved state and the label on the screen have to agree on whether the best score was
    // raised.
    EXPECT_EQ(GameOverSave::LastRunRaisedBest(), run.newBest);
    EXPECT_EQ(CaptionOf("GameOverCanvas/CoinsEarnedLabel").text, run.coins);
    EXPECT_EQ(Table(), run.table);
  }
  // A run earns as many coins as its score: 5 + 12 + 8 = 25.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 25);
}

TEST_F(RestartMenuTest, OnlyTheFiveBestAreListedAndARunBelowThemIsNotMarked) {
  // With the run of 2 saved next, seven scores compete for five rows: 14, 11, 9, 7 and 6 stay, 3
  // and 2 drop out. The run of 2 comes last, so it is the one just ended, and no row may carry a
  // mark.
  for (int score : {9, 3, 14, 7, 11, 6}) GameOverSave::Save(score, 1, "Base");
  GameOverSave::Save(2, 1, "Fighter");
  sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
  Frames(1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"1 14 1 Base", "2 11 1 Base", "3 9 1 Base", "4 7 1 Base",
                                               "5 6 1 Base"}));
  EXPECT_FALSE(Visible("GameOverCanvas/NewBestLabel"));
  EXPECT_EQ(CaptionOf("GameOverCanvas/CoinsEarnedLabel").text, "+2 coins");
}

TEST_F(RestartMenuTest, TheCardsLinesNeitherOverlapNorLeaveAGapAtEveryWindowShape) {
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};
  for (const auto& [width, height] : sizes) {
    // The longest of the reasons, as the run's end stored it, or none (a run a tool ended).
    for (const auto& [newBest, reason] : {std::pair{true, "BlackHole"}, std::pair{false, "BlackHole"},
                                          std::pair{false, ""}}) {
      const bool known = *reason != '\0';
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (newBest ? " new best" : " no new best") +
                   (known ? "" : ", no reason"));
      sl::Screen::Set(width, height);
      // Decides whether the run of 5 is a new best: it beats 0 but not 1000.
      PlayerPrefs::SetInt("Best", newBest ? 0 : 1000);
      PlayRun(5);
      PlayerPrefs::SetString("LastRunEnd", reason);
      // The screen that PlayRun ended on was filled before the reason was replaced, so it is
      // loaded again to show the new one.
      sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
      Frames(1);
      EXPECT_EQ(Visible("GameOverCanvas/ReasonLabel"), known);
      if (known) {
        EXPECT_EQ(CaptionOf("GameOverCanvas/ReasonLabel").text, "Swallowed by a black hole");
      }
      EXPECT_EQ(Visible("GameOverCanvas/NewBestLabel"), newBest);
      // Listed from top to bottom, with the optional lines only when they are shown. A hidden line
      // therefore has to give up its space, or the gap check below fails.
      std::vector<std::string> lines = {"Heading"};
      if (known) lines.push_back("ReasonLabel");
      lines.push_back("ScoreLabel");
      lines.push_back("BestLabel");
      if (newBest) lines.push_back("NewBestLabel");
      lines.push_back("CoinsEarnedLabel");
      lines.push_back("RecordsTable/Title");
      const sl::UiRect card = RectOf("GameOverCanvas/Card");
      float lastBottom = 0.0f;
      for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const sl::UiRect r = RectOf("GameOverCanvas/" + lines[i]);
        EXPECT_TRUE(card.Contains(r.min) && card.Contains(r.max)) << "inside the card";
        if (i > 0) {
          // Half a unit is allowed for rounding. After a line that ends at 300, the next one may
          // begin from 299.5 up to just under 340.
          EXPECT_GE(r.min.y, lastBottom - 0.5f) << "below the line above it";
          EXPECT_LT(r.min.y - lastBottom, 40.0f) << "no empty line between them";
        }
        lastBottom = r.max.y;
      }
    }
  }
}

TEST_F(RestartMenuTest, ARunTheFullDiskKeptFromTheFileIsNotShownAsKept) {
  PlayRun(4);
  {
    // The disk counts as full for as long as this object lives, so the braces end the shortage
    // before the last run. The screen filled inside them is still the one being read afterwards.
    sl::test::DiskFull full;
    PlayRun(9);
  }
  // 9 would have beaten the earlier 4, so a hidden label shows that the lost save is not announced
  // as a new best.
  EXPECT_FALSE(Visible("GameOverCanvas/NewBestLabel"));
  EXPECT_TRUE(Visible("GameOverCanvas/CoinsEarnedLabel"));
  // With the reason as SQLite gives it ("disk I/O error" where the size limit stops the write).
  const std::string line = CaptionOf("GameOverCanvas/CoinsEarnedLabel").text;
  // Searching backwards from position 0 can only match at the start, so this checks that the
  // caption begins with the fixed text.
  EXPECT_EQ(line.rfind(RestartMenu::kSaveFailedText, 0), 0u) << line;
  // More than three characters have to follow the fixed text, so a separator alone does not pass
  // for a reason.
  EXPECT_GT(line.size(), std::string(RestartMenu::kSaveFailedText).size() + 3) << line;
  // With room again, the next run is saved and shown as such.
  PlayRun(2);
  EXPECT_EQ(CaptionOf("GameOverCanvas/CoinsEarnedLabel").text, "+2 coins");
}

TEST_F(RestartMenuTest, BeforeAnyRunTheScreenShowsOnlyTheScores) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
  Frames(1);
  EXPECT_EQ(CaptionOf("GameOverCanvas/ScoreLabel").text, "You score: 0");
  EXPECT_EQ(CaptionOf("GameOverCanvas/BestLabel").text, "Best score: 0");
  for (const char* hidden : {"NewBestLabel", "CoinsEarnedLabel", "RecordsTable"})
    EXPECT_FALSE(Visible(std::string("GameOverCanvas/") + hidden)) << hidden;
}

TEST_F(RestartMenuTest, DatesAreShownShort) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // The day loses its leading zero and the time is dropped. Text with a month outside 1 to 12, a
  // day of 0 or 32, or other separators comes back unchanged.
  for (const Case& c : {Case{"2026-12-25 09:22:48", "25 Dec 2026"}, Case{"2025-01-03 00:00:00", "3 Jan 2025"},
                        Case{"2024-02-29 23:59:59", "29 Feb 2024"}, Case{"2025-07-31 12:00:00", "31 Jul 2025"},
                        Case{"2025-13-03 00:00:00", "2025-13-03 00:00:00"}, Case{"2025-00-10", "2025-00-10"},
                        Case{"2025-06-32", "2025-06-32"}, Case{"2025-06-00", "2025-06-00"},
                        Case{"2025/06/12", "2025/06/12"}, Case{"yesterday", "yesterday"}, Case{"", ""}})
    EXPECT_EQ(RestartMenu::ShortDate(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace starlift::test
