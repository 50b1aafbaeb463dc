// The screens around the runs from outside, in a phone's portrait window, over the
// automation protocol with offscreen drawing: the menu with its
// record, the settings panel and its confirmation, the first run's hints over a joystick
// moved to the right, then three runs in a row whose game-over screens list the best runs in
// order with the run just ended marked. Every screen is kept as a picture
// ($STARLIFT_SCREENSHOT_DIR, else a temporary folder).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct WindowSize {
  int width, height;
};

class BetweenRunsScenarioTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starlift-between-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* shots = std::getenv("STARLIFT_SCREENSHOT_DIR");
    shots_ = (shots != nullptr && *shots != '\0' ? std::string(shots) : dir_ + "/screens") + "/" + Size();
    fs::create_directories(shots_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_ + "/data", ignored);
    if (std::getenv("STARLIFT_SCREENSHOT_DIR") == nullptr) fs::remove_all(dir_, ignored);
  }
  std::string Size() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

  json Ask(const json& request) {
    auto reply = game_->Request(request);
    if (!reply) throw std::runtime_error("no reply to " + request.dump() + "\n" + game_->log());
    if ((*reply)["ok"] != true) throw std::runtime_error(request.dump() + " -> " + reply->dump());
    return *reply;
  }
  int Id(const std::string& path) {
    const json found = Ask({{"cmd", "find"}, {"name", path}});
    if (found["objects"].empty()) throw std::runtime_error("nothing at " + path);
    return found["objects"][0]["id"].get<int>();
  }
  bool Active(const std::string& path) {
    const json found = Ask({{"cmd", "find"}, {"name", path}});
    return !found["objects"].empty() && found["objects"][0]["active"] == true;
  }
  std::string Text(const std::string& path) {
    return Ask({{"cmd", "get"}, {"id", Id(path)}, {"component", "Text"}})["fields"]["text"];
  }
  void Click(const std::string& path) {
    Ask({{"cmd", "click"}, {"path", path}});
    Frames(2);
  }
  void Frames(int n) { Ask({{"cmd", "frames"}, {"n", n}}); }
  void Shot(const std::string& name) {
    const std::string file = shots_ + "/" + name + ".png";
    Frames(2);
    Ask({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_GT(fs::file_size(file), 20'000u) << name << " looks blank";
  }
  /// A run from the start button that ends with `score`; the rocket stands still through the
  /// game-over banner, so no planet passed meanwhile adds to it.
  void Run(int score) {
    Click("MenuCanvas/StartButton");
    const int rocket = Ask({{"cmd", "find"}, {"tag", "Rocket"}})["objects"][0]["id"];
    Ask({{"cmd", "set"}, {"id", rocket}, {"component", "RocketFly"}, {"fields", {{"score", score}, {"speed", 0.0}}}});
    Ask({{"cmd", "call"}, {"id", rocket}, {"component", "RocketFly"}, {"method", "GameOver"}});
    // Short requests: a slow machine (sanitizers, a busy build) answers each well in time.
    for (int i = 0; i < 10 && Ask({{"cmd", "state"}})["scene"] == 1; ++i)
      Ask({{"cmd", "frames"}, {"n", 6}, {"dt", 0.1}});
    ASSERT_EQ(Ask({{"cmd", "state"}})["scene"], 2);
    Frames(2);
  }
  /// The game-over table: "rank score model" per shown row, " *" after the marked one.
  std::vector<std::string> Table() {
    std::vector<std::string> rows;
    for (int i = 1; i <= 5; ++i) {
      const std::string row = "GameOverCanvas/RecordsTable/Row" + std::to_string(i);
      if (!Active(row)) continue;
      rows.push_back(Text(row + "/Rank") + " " + Text(row + "/Score") + " " + Text(row + "/Model") +
                     (Active(row + "/Highlight") ? " *" : ""));
    }
    return rows;
  }

  std::unique_ptr<quality::GameProcess> game_;
  std::string dir_;
  std::string shots_;
};

TEST_P(BetweenRunsScenarioTest, MenuSettingsHintsAndThreeRunsInARow) {
  const WindowSize size = GetParam();
  game_ = std::make_unique<quality::GameProcess>(
      STARLIFT_BINARY, dir_ + "/data",
      std::vector<std::string>{"--offscreen", "--seed", "5", "--width", std::to_string(size.width), "--height",
                               std::to_string(size.height)});
  const auto probe = game_->Request({{"cmd", "screenshot"}, {"file", shots_ + "/probe.png"}});
  ASSERT_TRUE(probe) << game_->log();
  if ((*probe)["ok"] != true) GTEST_SKIP() << "no offscreen drawing here: " << probe->dump();

  try {
    Frames(2);
    EXPECT_EQ(Text("MenuCanvas/BestLabel"), "Best score: 0");
    EXPECT_EQ(Text("MenuCanvas/ModelLabel"), "Rocket: Base");
    Shot("menu");

    Click("MenuCanvas/SettingsButton");
    Click("MenuCanvas/SettingsPanel/MusicDown");
    Click("MenuCanvas/SettingsPanel/SideButton");
    Shot("settings");
    Click("MenuCanvas/SettingsPanel/ResetButton");
    Shot("settings-confirm");
    Click("MenuCanvas/SettingsPanel/ConfirmPanel/ResetCancelButton");
    Click("MenuCanvas/SettingsPanel/BackButton");
    const json prefs = Ask({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["MusicVolume"], 90);
    EXPECT_EQ(prefs["JoystickSide"], "Right");

    // The first run: its hints hold it, over a stick on the right.
    Click("MenuCanvas/StartButton");
    ASSERT_TRUE(Active("HintCanvas/HintOverlay"));
    EXPECT_EQ(Ask({{"cmd", "state"}})["timeScale"], 0.0);
    const json stick = Ask({{"cmd", "get"}, {"id", Id("Canvas/Joystick")}, {"component", "RectTransform"}})["fields"];
    EXPECT_EQ(stick["anchorMin"][0], 1.0) << stick.dump();
    Shot("hints");
    Click("HintCanvas/HintOverlay");
    EXPECT_EQ(Ask({{"cmd", "state"}})["timeScale"], 1.0);
    Frames(30);
    Shot("run");
    Ask({{"cmd", "load"}, {"scene", 0}});
    Frames(2);

    struct Expected {
      int score;
      bool newBest;
      std::vector<std::string> table;
    };
    const Expected runs[] = {
        {9, true, {"\u25B6 1 9 Base *"}},
        {15, true, {"\u25B6 1 15 Base *", "2 9 Base"}},
        {4, false, {"1 15 Base", "2 9 Base", "\u25B6 3 4 Base *"}},
    };
    int n = 0;
    for (const Expected& run : runs) {
      SCOPED_TRACE(run.score);
      Run(run.score);
      EXPECT_EQ(Text("GameOverCanvas/ScoreLabel"), "You score: " + std::to_string(run.score));
      EXPECT_EQ(Active("GameOverCanvas/NewBestLabel"), run.newBest);
      EXPECT_EQ(Text("GameOverCanvas/CoinsEarnedLabel"), "+" + std::to_string(run.score) + " coins");
      EXPECT_EQ(Table(), run.table);
      EXPECT_FALSE(Active("HintCanvas/HintOverlay")) << "the hints came once";
      Shot("game-over-" + std::to_string(++n));
      Click("GameOverCanvas/MenuButton");
    }
    EXPECT_EQ(Text("MenuCanvas/BestLabel"), "Best score: 15");
    Shot("menu-after");
  } catch (const std::exception& e) {
    FAIL() << e.what() << "\n" << game_->log();
  }
  EXPECT_EQ(game_->Finish(), 0) << game_->log();
}

// One window: what this walk checks does not depend on the window's shape but for its
// pictures, and the menu's layout is checked at every shape by MenuSceneTest, in a fraction
// of this walk's time.
INSTANTIATE_TEST_SUITE_P(Sizes, BetweenRunsScenarioTest, ::testing::Values(WindowSize{540, 960}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
