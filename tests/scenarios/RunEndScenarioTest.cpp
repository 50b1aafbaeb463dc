// A run's end from outside, over the automation protocol, as a tool or a bug report sees it:
// each way a run ends and the line the game-over screen gives for it (none for a run a tool
// ended with fuel left), and the buzzes of a run with "Vibration" on and off.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/GameProcess.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class RunEndScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starlift-runend-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    game_ = std::make_unique<quality::GameProcess>(STARLIFT_BINARY, dir_, std::vector<std::string>{"--seed", "5"});
    Ask({{"cmd", "prefs.set"}, {"key", "HintsShown"}, {"int", 1}});
    Ask({{"cmd", "load"}, {"scene", 0}});
  }
  void TearDown() override {
    game_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  json Ask(const json& request) {
    auto reply = game_->Request(request);
    if (!reply) throw std::runtime_error("no reply to " + request.dump() + "\n" + game_->log());
    if ((*reply)["ok"] != true) throw std::runtime_error(request.dump() + " -> " + reply->dump());
    return *reply;
  }
  json Found(const json& query) {
    json request = query;
    request["cmd"] = "find";
    return Ask(request)["objects"];
  }
  int Id(const json& query) {
    const json found = Found(query);
    if (found.empty()) throw std::runtime_error("nothing matches " + query.dump());
    return found[0]["id"].get<int>();
  }
  /// A new run, a few steps in; the rocket's id.
  int StartRun() {
    Ask({{"cmd", "load"}, {"scene", 1}});
    Ask({{"cmd", "steps"}, {"n", 3}});
    Ask({{"cmd", "state"}});  // what the start buzzed or played is not the run's end
    return Id({{"tag", "Rocket"}});
  }
  void Call(int id, const char* component, const char* method, json args = json::array()) {
    Ask({{"cmd", "call"}, {"id", id}, {"component", component}, {"method", method}, {"args", args}});
  }
  /// Puts the rocket a little under the first object with `component`, so it climbs into it
  /// (a hazard the rocket is above is already passed).
  void RocketInto(int rocket, const char* component) {
    const json found = Found({{"component", component}});
    if (found.empty()) throw std::runtime_error(std::string("no ") + component + " in the run");
    json at = found[0]["position"];
    at[1] = at[1].get<double>() - 6.0;
    Ask({{"cmd", "set"}, {"id", rocket}, {"component", "Transform"}, {"fields", {{"position", at}}}});
  }
  /// Runs until the game-over screen; its reason line, "" when none is shown.
  std::string ReasonShown() {
    for (int i = 0; i < 20 && Ask({{"cmd", "state"}})["scene"] != 2; ++i) Ask({{"cmd", "seconds"}, {"t", 0.5}});
    EXPECT_EQ(Ask({{"cmd", "state"}})["scene"], 2);
    Ask({{"cmd", "frames"}, {"n", 1}});  // the screen fills its lines in its first frame
    const json line = Found({{"name", "GameOverCanvas/ReasonLabel"}});
    if (line.empty() || line[0]["active"] != true) return "";
    return Ask({{"cmd", "get"}, {"id", line[0]["id"]}, {"component", "Text"}})["fields"]["text"];
  }

  std::string dir_;
  std::unique_ptr<quality::GameProcess> game_;
};

TEST_F(RunEndScenarioTest, TheGameOverScreenSaysWhatEndedEachRun) {
  struct Case {
    const char* what;
    std::function<void(int rocket, int controller)> end;
    const char* shown;
  };
  const Case cases[] = {
      {"planet", [&](int rocket, int) { RocketInto(rocket, "Planet"); }, "Crashed into a planet"},
      {"asteroid",
       [&](int rocket, int controller) {
         Call(controller, "GameController", "NextLevelPlay", {1});  // the asteroid waves begin
         Ask({{"cmd", "steps"}, {"n", 2}});
         RocketInto(rocket, "Asteroid");
       },
       "Hit by an asteroid"},
      {"black hole",
       [&](int rocket, int controller) {
         Call(controller, "GameController", "NextLevelPlay", {4});  // one in the corridor at once
         Ask({{"cmd", "steps"}, {"n", 2}});
         RocketInto(rocket, "BlackHole");
       },
       "Swallowed by a black hole"},
      {"empty tank",
       [&](int rocket, int) {
         Ask({{"cmd", "set"}, {"id", rocket}, {"component", "RocketFly"}, {"fields", {{"fuel", 0.0}, {"speed", 0.1}}}});
       },
       "Out of fuel"},
      // Fuel left and nothing hit: no reason is made up.
      {"ended by a tool", [&](int rocket, int) { Call(rocket, "RocketFly", "GameOver"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int rocket = StartRun();
    c.end(rocket, Id({{"component", "GameController"}}));
    EXPECT_EQ(ReasonShown(), c.shown);
  }
}

TEST_F(RunEndScenarioTest, APickUpAPowerUpAndTheCrashBuzzOnlyWithVibrationOn) {
  for (const char* setting : {"On", "Off"}) {
    SCOPED_TRACE(setting);
    Ask({{"cmd", "prefs.set"}, {"key", "Vibration"}, {"string", setting}});
    const int rocket = StartRun();
    const bool on = std::string(setting) == "On";
    const auto felt = [&] {
      Ask({{"cmd", "frames"}, {"n", 2}});
      return Ask({{"cmd", "state"}})["vibrations"];
    };
    Call(rocket, "RocketFly", "AddFuel", {0.1});
    EXPECT_EQ(felt(), on ? json{35} : json::array()) << "fuel taken";
    const int shield = Id({{"component", "ShieldPanel"}});
    Ask({{"cmd", "set"}, {"id", shield}, {"component", "ShieldPanel"}, {"fields", {{"fillArea", 1.0}}}});
    Ask({{"cmd", "click"}, {"path", "Canvas/ShieldPanel"}});
    EXPECT_EQ(felt(), on ? json{60} : json::array()) << "a shield fired";
    Call(rocket, "RocketFly", "GameOver");
    EXPECT_EQ(felt(), on ? json{180} : json::array()) << "the crash";
  }
}

}  // namespace
