// The whole front end from outside, as a player goes through it, over the automation
// protocol with offscreen drawing: menu, hangar (buy a model with coins, select it), tuning
// (one upgrade), a run, pause, resume, game over, play again. It checks what was saved and
// keeps a screenshot of every screen ($STARLIFT_SCREENSHOT_DIR, else a temporary folder).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "runsetup/TuningFile.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class FrontendScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starlift-frontend-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* shots = std::getenv("STARLIFT_SCREENSHOT_DIR");
    shots_ = shots != nullptr && *shots != '\0' ? shots : dir_ + "/screens";
    fs::create_directories(shots_);
  }
  void TearDown() override {
    std::error_code ignored;
    if (std::getenv("STARLIFT_SCREENSHOT_DIR") == nullptr) fs::remove_all(dir_, ignored);
  }

  json Ask(quality::GameProcess& game, const json& request) {
    auto reply = game.Request(request);
    if (!reply) throw std::runtime_error("no reply to " + request.dump() + "\n" + game.log());
    if ((*reply)["ok"] != true) throw std::runtime_error(request.dump() + " -> " + reply->dump());
    return *reply;
  }
  int Id(quality::GameProcess& game, const json& query) {
    json request = query;
    request["cmd"] = "find";
    const json found = Ask(game, request);
    if (found["objects"].empty()) throw std::runtime_error("nothing matches " + query.dump());
    return found["objects"][0]["id"].get<int>();
  }
  json Fields(quality::GameProcess& game, const json& query, const char* component) {
    return Ask(game, {{"cmd", "get"}, {"id", Id(game, query)}, {"component", component}})["fields"];
  }
  void Click(quality::GameProcess& game, const std::string& path) { Ask(game, {{"cmd", "click"}, {"path", path}}); }
  void Frames(quality::GameProcess& game, int n) { Ask(game, {{"cmd", "frames"}, {"n", n}}); }
  /// A picture of the screen; a nearly empty PNG would be a blank screen.
  void Shot(quality::GameProcess& game, const std::string& name) {
    const std::string file = shots_ + "/" + name + ".png";
    Ask(game, {{"cmd", "screenshot"}, {"file", file}});
    EXPECT_GT(fs::file_size(file), 20'000u) << name << " looks blank";
  }

  std::string dir_;
  std::string shots_;
};

TEST_F(FrontendScenarioTest, MenuStoreTuningRunPauseGameOverAndAgain) {
  quality::GameProcess game(STARLIFT_BINARY, dir_, {"--offscreen", "--seed", "3"});
  Frames(game, 2);
  const auto probe = game.Request({{"cmd", "screenshot"}, {"file", shots_ + "/menu.png"}});
  ASSERT_TRUE(probe) << game.log();
  if ((*probe)["ok"] != true) GTEST_SKIP() << "no offscreen drawing here: " << probe->dump();

  try {
    Ask(game, {{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 40}});

    // The hangar: a slow drag two panels to the left lands on "USSR" (15 coins).
    Click(game, "MenuCanvas/StoreButton");
    Frames(game, 5);
    Shot(game, "store");
    Ask(game, {{"cmd", "drag"}, {"id", Id(game, {{"name", "MenuCanvas/StorePanel/Carousel"}})},
               {"dx", -1440}, {"seconds", 4}});
    Ask(game, {{"cmd", "frames"}, {"n", 50}, {"dt", 0.1}});  // long frames: fewer to draw
    const json store = Fields(game, {{"component", "Store"}}, "Store");
    ASSERT_EQ(store["selectedPanID"], 2);
    Shot(game, "store-ussr");
    Click(game, "MenuCanvas/StorePanel/BuyButton");
    Click(game, "MenuCanvas/StorePanel/SelectButton");
    Frames(game, 2);

    // Tuning: one speed upgrade for 15 coins.
    Click(game, "MenuCanvas/StorePanel/TuningButton");
    Frames(game, 2);
    Click(game, "MenuCanvas/TuningPanel/SpeedRow/UpgradeButton");
    Frames(game, 2);
    Shot(game, "tuning");
    Click(game, "MenuCanvas/TuningPanel/BackButton");
    Click(game, "MenuCanvas/StorePanel/BackButton");

    // A run with the tuned model; pause and resume it.
    Click(game, "MenuCanvas/StartButton");
    Frames(game, 2);
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["scene"], 1);
    // The first run waits under its hints until they are tapped away.
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["timeScale"], 0.0);
    Shot(game, "hints");
    Click(game, "HintCanvas/HintOverlay");
    Frames(game, 90);
    Shot(game, "game");
    const json rocket = Fields(game, {{"tag", "Rocket"}}, "RocketFly");
    EXPECT_EQ(rocket["speed"], 3.0);
    Click(game, "PauseCanvas/PauseButton");
    Frames(game, 2);
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["timeScale"], 0.0);
    Shot(game, "pause");
    Click(game, "PauseCanvas/PausePanel/Card/ResumeButton");
    Frames(game, 2);
    // "3", "2", "1" over the held run, then it goes on.
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["timeScale"], 0.0);
    Shot(game, "countdown");
    Frames(game, 130);
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["timeScale"], 1.0);

    // The run ends; three seconds later the game-over screen, then a new run.
    Ask(game, {{"cmd", "call"}, {"id", Id(game, {{"tag", "Rocket"}})}, {"component", "RocketFly"},
               {"method", "GameOver"}});
    Ask(game, {{"cmd", "frames"}, {"n", 36}, {"dt", 0.1}});
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["scene"], 2);
    Shot(game, "game-over");
    Click(game, "GameOverCanvas/PlayAgainButton");
    Frames(game, 2);
    EXPECT_EQ(Ask(game, {{"cmd", "state"}})["scene"], 1);
    EXPECT_EQ(Ask(game, {{"cmd", "state"}})["timeScale"], 1.0) << "the hints show on the first run only";

    const json prefs = Ask(game, {{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["HintsShown"], 1);
    EXPECT_EQ(prefs["USSR"], 1);
    EXPECT_EQ(prefs["Selected"], "USSR");
    ASSERT_TRUE(prefs.contains("Score"));
    EXPECT_EQ(prefs["Coins"], 40 - 15 - 15 + prefs["Score"].get<int>());
    const json lines = Ask(game, {{"cmd", "file"}, {"name", "settings.JSON"}})["lines"];
    ASSERT_EQ(lines.size(), 10u);
    const auto firstRun = starlift::TuningFile::FirstRunLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto record = starlift::TuningFile::Parse(lines[i].get<std::string>());
      ASSERT_TRUE(record) << lines[i];
      if (record->name == "USSR") {
        EXPECT_EQ(record->levelSpeed, 1);
        EXPECT_EQ(record->speed, 3.0f);
      } else {
        EXPECT_EQ(lines[i], firstRun[i]);
      }
    }
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(game.Finish(), 0) << game.log();
}

}  // namespace
