// Saved data broken by hand, by a full disk or by a bad copy: the game still opens on the
// menu, says what it found in a log line, starts a run that flies with sound values, and
// keeps whatever good data there was. Each case breaks one thing in a data folder that
// otherwise holds a returning player's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"
#include "runsetup/TuningSaver.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using starlift::TuningFile;
using starlift::TuningSaver;

// A returning player: coins, a bought model, scores, and a tuned "Base".
void WriteReturningPlayer(const std::string& dir) {
  ASSERT_TRUE(sl::PlayerPrefs::Open(dir + "/" + sl::PlayerPrefs::kFileName));
  sl::PlayerPrefs::SetString("Sound", "On");
  for (const char* owned : {"Base", "UFO", "Prometheus", "Fighter", "USSR"}) sl::PlayerPrefs::SetInt(owned, 1);
  sl::PlayerPrefs::SetString("Selected", "Base");
  sl::PlayerPrefs::SetInt("Coins", 42);
  sl::PlayerPrefs::SetInt("Best", 17);
  sl::PlayerPrefs::SetInt("Score", 9);
  sl::PlayerPrefs::SetInt("HintsShown", 1);
  sl::PlayerPrefs::Close();
  auto lines = TuningFile::FirstRunLines();
  TuningSaver base = TuningSaver::FirstRun("Base");
  base.speed = 3.0f;
  base.levelSpeed = 1;
  lines[0] = TuningFile::Serialize(base);
  ASSERT_TRUE(sl::Files::WriteAllLines(dir + "/" + TuningFile::kFileName, lines));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void SetPrefs(const std::string& dir, const std::function<void()>& change) {
  ASSERT_TRUE(sl::PlayerPrefs::Open(dir + "/" + sl::PlayerPrefs::kFileName));
  change();
  sl::PlayerPrefs::Close();
}

// Replaces the "Base" line of the tuning file with `line`.
void SetBaseLine(const std::string& dir, const std::string& line) {
  const std::string path = dir + "/" + TuningFile::kFileName;
  auto lines = sl::Files::ReadAllLines(path);
  lines[0] = line;
  ASSERT_TRUE(sl::Files::WriteAllLines(path, lines));
}

struct Case {
  const char* name;
  std::function<void(const std::string& dir)> breakIt;
  // A word the log must show about it (empty: nothing is wrong enough to say).
  const char* logged;
};

const Case kCases[] = {
    {"EmptyTuningFile", [](const std::string& d) { WriteText(d + "/settings.JSON", ""); },
     "settings.JSON"},
    {"TruncatedTuningFile",
     [](const std::string& d) {
       const std::string text = ReadText(d + "/settings.JSON");
       WriteText(d + "/settings.JSON", text.substr(0, text.find('\n') + 40));  // Base whole
       SetPrefs(d, [] { sl::PlayerPrefs::SetString("Selected", "USA(watch video)"); });
     },
     "settings.JSON"},
    {"BinaryTuningFile",
     [](const std::string& d) {
       std::mt19937 random(5);
       std::string bytes(4096, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       WriteText(d + "/settings.JSON", bytes);
     },
     "settings.JSON"},
    {"HugeTuningFile",
     [](const std::string& d) {
       // The ten good lines, then 24 MB of junk lines after them: not read at all.
       std::string text = ReadText(d + "/settings.JSON");
       const std::string junk(1 << 20, 'x');
       for (int i = 0; i < 24; ++i) text += junk + "\n";
       WriteText(d + "/settings.JSON", text);
     },
     "settings.JSON"},
    {"FolderInPlaceOfTheTuningFile",
     [](const std::string& d) {
       fs::remove(d + "/settings.JSON");
       fs::create_directories(d + "/settings.JSON/inside");
     },
     "settings.JSON"},
    {"GarbagePreferenceDatabase",
     [](const std::string& d) { WriteText(d + "/prefs.sqlite3", std::string(8192, '\x5a')); },
     "prefs.sqlite3"},
    {"TruncatedPreferenceDatabase",
     [](const std::string& d) {
       const std::string path = d + "/prefs.sqlite3";
       fs::resize_file(path, fs::file_size(path) / 2 + 7);
     },
     "prefs.sqlite3"},
    {"NegativeCoins",
     [](const std::string& d) { SetPrefs(d, [] { sl::PlayerPrefs::SetInt("Coins", -50); }); },
     "Coins"},
    {"UnknownSelectedModel",
     [](const std::string& d) { SetPrefs(d, [] { sl::PlayerPrefs::SetString("Selected", "Zeppelin"); }); },
     "Zeppelin"},
    {"HugeTuningValues",
     [](const std::string& d) {
       SetBaseLine(d, R"({"name":"Base","speed":1e30,"levelSpeed":1,"fuelConsumptionSpeed":1e300,)"
                      R"("levelFuel":0,"control":-1e20,"levelControl":0,"resourceTime":3e38,"levelResource":0})");
     },
     "settings.JSON"},
    {"NotANumberTuning",
     [](const std::string& d) {
       SetBaseLine(d, R"({"name":"Base","speed":NaN,"levelSpeed":1,"fuelConsumptionSpeed":1.0,)"
                      R"("levelFuel":0,"control":1.0,"levelControl":0,"resourceTime":1.0,"levelResource":0})");
     },
     "settings.JSON"},
    {"GarbageBestReplay",
     [](const std::string& d) {
       fs::create_directories(d + "/replays");
       WriteText(d + "/replays/best.replay", "STARLIFT REPLAY\n" + std::string(300, '\x17'));
     },
     "best.replay"},
    {"FolderInPlaceOfTheBestReplay",
     [](const std::string& d) { fs::create_directories(d + "/replays/best.replay/inside"); },
     "best.replay"},
    {"LevelsOutsideTheShop",
     [](const std::string& d) {
       SetBaseLine(d, R"({"name":"Base","speed":3.0,"levelSpeed":7,"fuelConsumptionSpeed":1.0,)"
                      R"("levelFuel":-2,"control":1.0,"levelControl":4000000000,"resourceTime":1.0,"levelResource":-1})");
     },
     ""},
};

class BrokenDataTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starlift-broken-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    WriteReturningPlayer(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string dir_;
};

std::vector<std::string> Problems(const json& state) {
  std::vector<std::string> lines;
  for (const auto& line : state["log"]) lines.push_back(line.get<std::string>());
  return lines;
}

TEST_P(BrokenDataTest, GameStartsSaysWhatItFoundPlaysSoundlyAndKeepsGoodData) {
  const Case& c = GetParam();
  c.breakIt(dir_);
  const auto tuningText = [&] {
    const std::string path = dir_ + "/settings.JSON";
    return fs::is_regular_file(path) ? ReadText(path) : "(no file)";
  };
  const std::string tuningBefore = tuningText();

  quality::GameProcess game(STARLIFT_BINARY, dir_, {"--seed", "3"});
  auto menu = game.Request({{"cmd", "state"}});
  ASSERT_TRUE(menu) << game.log();
  EXPECT_EQ((*menu)["scene"], 0);
  std::vector<std::string> logged = Problems(*menu);

  // Into a run the way a player goes, and a second of flight.
  auto start = game.Request({{"cmd", "click"}, {"path", "MenuCanvas/StartButton"}});
  ASSERT_TRUE(start && (*start)["ok"] == true) << (start ? start->dump() : game.log());
  // A store that had to start afresh shows the first-run hints: tapped away as a player would.
  ASSERT_TRUE(game.Request({{"cmd", "frames"}, {"n", 2}}));
  auto hints = game.Request({{"cmd", "find"}, {"name", "HintCanvas/HintOverlay"}});
  ASSERT_TRUE(hints && !(*hints)["objects"].empty()) << game.log();
  if ((*hints)["objects"][0]["active"] == true) {
    ASSERT_TRUE(game.Request({{"cmd", "click"}, {"path", "HintCanvas/HintOverlay"}}));
  }
  auto flown = game.Request({{"cmd", "seconds"}, {"t", 1.0}});
  ASSERT_TRUE(flown && (*flown)["ok"] == true) << game.log();
  auto run = game.Request({{"cmd", "state"}});
  ASSERT_TRUE(run);
  EXPECT_EQ((*run)["scene"], 1) << "the run did not start";
  for (auto& line : Problems(*run)) logged.push_back(line);

  auto rockets = game.Request({{"cmd", "find"}, {"tag", "Rocket"}});
  ASSERT_TRUE(rockets && !(*rockets)["objects"].empty()) << "no rocket\n" << game.log();
  const int rocketId = (*rockets)["objects"][0]["id"];
  auto fly = game.Request({{"cmd", "get"}, {"id", rocketId}, {"component", "RocketFly"}});
  ASSERT_TRUE(fly && (*fly)["ok"] == true);
  const json& fields = (*fly)["fields"];
  // The tuning a run flies with stays within what the tuning shop can sell.
  for (const char* name : {"speed", "control", "resourceTime", "fuelConsumptionSpeed"}) {
    ASSERT_TRUE(fields[name].is_number()) << name << " = " << fields[name];
    const double value = fields[name];
    EXPECT_TRUE(std::isfinite(value) && value > 0.0 && value <= 10.0) << name << " = " << value;
  }
  const json& position = (*rockets)["objects"][0]["position"];
  EXPECT_TRUE(std::isfinite(position[1].get<double>()) && position[1] > 0.0) << position;

  auto prefs = game.Request({{"cmd", "prefs"}});
  ASSERT_TRUE(prefs);
  EXPECT_EQ(game.Finish(), 0) << game.log();

  // One clear line for what was wrong, not a line per frame.
  if (*c.logged != '\0') {
    int mentions = 0;
    for (const auto& line : logged) mentions += line.find(c.logged) != std::string::npos;
    EXPECT_GE(mentions, 1) << "nothing said about " << c.logged << "\n" << game.log();
    EXPECT_LE(mentions, 3) << game.log();
  }
  EXPECT_LE(logged.size(), 6u) << game.log();

  // Good data stays: the store lost or not, the other half is whole; coins never negative.
  const json& kept = (*prefs)["prefs"];
  EXPECT_EQ(kept.value("Sound", ""), "On");
  EXPECT_TRUE(kept.contains("Base"));
  const std::string tuningAfter = tuningText();
  if (std::string(c.name).find("PreferenceDatabase") != std::string::npos) {
    EXPECT_EQ(tuningAfter, tuningBefore) << "the tuning file was touched";
  } else {
    EXPECT_EQ(kept.value("Best", 0), 17);
    EXPECT_TRUE(kept.contains("USSR"));
    EXPECT_GE(kept.value("Coins", 0), 0);
  }
  if (std::string(c.name).find("TuningFile") != std::string::npos) {
    EXPECT_EQ(tuningAfter, tuningBefore) << "a start and a run must not rewrite what they cannot read";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
