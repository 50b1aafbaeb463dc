// The game killed with SIGKILL at random moments of scripted sessions that set
// preferences, buy a model, upgrade it in the tuning shop and play a run to its end.
// Afterwards every preference whose set was answered is on disk, "settings.JSON" is a
// whole file of ten valid lines that has lost no answered upgrade, and the game starts
// normally on what is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRounds = 12;
// The rounds stop early past this, so a slow machine still ends in seconds.
constexpr auto kTimeBudget = std::chrono::seconds(15);

// Upgrade levels per model line, in catalogue order.
using Levels = std::vector<std::array<int, 4>>;

// What the session had confirmed when it was killed.
struct Confirmed {
  std::map<std::string, int> prefs;     // key -> last value whose set was answered
  std::map<std::string, int> sent;      // key -> last value sent at all
  Levels levels;                        // of the last "settings.JSON" read back
  int replies = 0;
};

class Session {
 public:
  Session(quality::GameProcess& game, Confirmed& confirmed, int round)
      : game_(game), confirmed_(confirmed), round_(round) {}

  // Buy, upgrade, play to the end, twice, the way a player's taps go; false at the first
  // reply that did not come (the kill). Throws on a refused request, a fault in any round.
  bool Run() {
    for (int pass = 0; pass < 2; ++pass) {
      if (!SetMarker(pass * 10 + 1)) return false;
      if (!Ok({{"cmd", "load"}, {"scene", 0}})) return false;
      if (!Ok({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 400}})) return false;
      // The hangar opens on the selected model: on the first one, which every player owns.
      if (!Ok({{"cmd", "prefs.set"}, {"key", "Selected"}, {"string", "Base"}})) return false;
      if (!Click("MenuCanvas/StoreButton") || !Frames(3)) return false;
      const auto store = Find("Store");
      if (!store) return false;
      // The model under the carousel's centre is the one bought: USSR, then Enterprise,
      // both sold for coins.
      if (!Ok({{"cmd", "set"}, {"id", *store}, {"component", "Store"},
               {"fields", {{"selectedPanID", pass == 0 ? 2 : 3}}}}))
        return false;
      if (!Call(*store, "Store", "onBuyClick") || !Call(*store, "Store", "onSelectClick"))
        return false;
      if (!SetMarker(pass * 10 + 2) || !Frames(3)) return false;
      // The carousel has snapped back to the first model, which every player owns.
      if (!Click("MenuCanvas/StorePanel/TuningButton") || !Frames(2)) return false;
      for (const char* row : {"SpeedRow", "ControlRow", "ResourceRow"}) {
        if (!Click(std::string("MenuCanvas/TuningPanel/") + row + "/UpgradeButton")) return false;
        if (!Frames(1) || !ReadTuning() || !SetMarker(pass * 10 + 3)) return false;
      }
      if (!Click("MenuCanvas/TuningPanel/BackButton") || !Frames(1) || !ReadTuning()) return false;
      if (!Click("MenuCanvas/StorePanel/BackButton") || !Frames(1)) return false;
      if (!Click("MenuCanvas/StartButton") || !Frames(2) || !TapHintsAway() || !Frames(3)) return false;
      const auto rocket = Find("RocketFly");
      if (!rocket || !Call(*rocket, "RocketFly", "GameOver")) return false;
      if (!SetMarker(pass * 10 + 4)) return false;
      // The game-over routine saves the scores and loads the game-over scene 3 s later.
      if (!Ok({{"cmd", "seconds"}, {"t", 3.5}})) return false;
      auto state = Ask({{"cmd", "state"}});
      if (!state) return false;
      if ((*state)["scene"] != 2) throw std::runtime_error("the run did not end: " + Transcript());
    }
    return true;
  }

  /// The last requests and replies, for a failure message.
  std::string Transcript() const {
    std::string text;
    for (const auto& line : transcript_) text += line + "\n";
    return text;
  }

 private:
  std::optional<json> Ask(const json& request) {
    auto reply = game_.Request(request);
    Note("> " + request.dump());
    if (!reply) return std::nullopt;
    Note("< " + reply->dump().substr(0, 300));
    ++confirmed_.replies;
    if ((*reply)["ok"] != true) throw std::runtime_error("refused:\n" + Transcript());
    return reply;
  }
  void Note(std::string line) {
    transcript_.push_back(std::move(line));
    if (transcript_.size() > 12) transcript_.pop_front();
  }
  bool Click(const std::string& path) { return Ok({{"cmd", "click"}, {"path", path}}); }
  // The first run's hints hold it until tapped; a player taps them away.
  bool TapHintsAway() {
    auto reply = Ask({{"cmd", "find"}, {"name", "HintCanvas/HintOverlay"}});
    if (!reply) return false;
    if ((*reply)["objects"].empty() || (*reply)["objects"][0]["active"] != true) return true;
    return Click("HintCanvas/HintOverlay");
  }
  bool Frames(int n) { return Ok({{"cmd", "frames"}, {"n", n}}); }
  bool Ok(const json& request) { return Ask(request).has_value(); }
  bool Call(int id, const char* component, const char* method) {
    return Ok({{"cmd", "call"}, {"id", id}, {"component", component}, {"method", method}});
  }
  std::optional<int> Find(const char* component) {
    auto reply = Ask({{"cmd", "find"}, {"component", component}});
    if (!reply) return std::nullopt;
    if ((*reply)["objects"].empty()) throw std::runtime_error(std::string("no ") + component);
    return (*reply)["objects"][0]["id"].get<int>();
  }
  // A key of our own, raised at every mark: each answered set must survive.
  bool SetMarker(int step) {
    const std::string key = "kill.marker" + std::to_string(step % 3);
    const int value = round_ * 1000 + ++serial_;  // rises with every set of the test
    confirmed_.sent[key] = value;
    if (!Ok({{"cmd", "prefs.set"}, {"key", key}, {"int", value}})) return false;
    confirmed_.prefs[key] = value;
    return true;
  }
  bool ReadTuning() {
    auto reply = Ask({{"cmd", "file"}, {"name", starlift::TuningFile::kFileName}});
    if (!reply) return false;
    Levels levels;
    for (const auto& line : (*reply)["lines"]) {
      auto record = starlift::TuningFile::Parse(line.get<std::string>());
      if (!record) throw std::runtime_error("the game read back a broken line");
      levels.push_back({record->levelSpeed, record->levelFuel, record->levelControl,
                        record->levelResource});
    }
    confirmed_.levels = std::move(levels);
    return true;
  }

  quality::GameProcess& game_;
  Confirmed& confirmed_;
  int round_;
  int serial_ = 0;
  std::deque<std::string> transcript_;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starlift-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The file as it lies on disk: whole, ten lines of valid records in catalogue order with
  // levels 0..3, none below what the game had confirmed.
  void ExpectWholeTuningFile(const Levels& confirmed, int round) {
    const std::string path = dir_ + "/" + starlift::TuningFile::kFileName;
    ASSERT_TRUE(sl::Files::Exists(path)) << "round " << round << ": settings.JSON is gone";
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(text.empty()) << "round " << round;
    EXPECT_EQ(text.back(), '\n') << "round " << round << ": the last line was cut";
    const auto lines = sl::Files::SplitLines(text);
    ASSERT_EQ(lines.size(), starlift::StaticPrefabs::kRocketCount) << "round " << round;
    for (size_t i = 0; i < lines.size(); ++i) {
      auto record = starlift::TuningFile::Parse(lines[i]);
      ASSERT_TRUE(record) << "round " << round << ", line " << i << ": " << lines[i];
      EXPECT_EQ(record->name, starlift::StaticPrefabs::kRocketNames[i]) << "round " << round;
      const std::array<int, 4> levels = {record->levelSpeed, record->levelFuel,
                                         record->levelControl, record->levelResource};
      for (size_t a = 0; a < 4; ++a) {
        EXPECT_GE(levels[a], 0) << "round " << round << ", line " << i;
        EXPECT_LE(levels[a], 3) << "round " << round << ", line " << i;
        if (i < confirmed.size()) {
          EXPECT_GE(levels[a], confirmed[i][a])
              << "round " << round << ": an answered upgrade of " << record->name << " was lost";
        }
      }
    }
  }

  // Every answered set is there; an unanswered one may or may not have landed.
  void ExpectPreferences(const Confirmed& confirmed, int round) {
    ASSERT_TRUE(sl::PlayerPrefs::Open(dir_ + "/" + sl::PlayerPrefs::kFileName));
    for (const auto& [key, value] : confirmed.prefs) {
      ASSERT_TRUE(sl::PlayerPrefs::HasKey(key)) << "round " << round << ": lost " << key;
      const int stored = sl::PlayerPrefs::GetInt(key);
      EXPECT_GE(stored, value) << "round " << round << ": " << key << " went back";
      EXPECT_LE(stored, confirmed.sent.at(key)) << "round " << round << ": " << key;
    }
    EXPECT_GE(sl::PlayerPrefs::GetInt("Coins"), 0) << "round " << round;
    EXPECT_TRUE(sl::PlayerPrefs::HasKey("Base")) << "round " << round;
    sl::PlayerPrefs::Close();
  }

  // A start on what the kill left: the menu comes up without an error and a run plays.
  void ExpectNormalStart(int round) {
    quality::GameProcess game(STARLIFT_BINARY, dir_, {"--seed", "7"});
    auto state = game.Request({{"cmd", "state"}});
    ASSERT_TRUE(state) << "round " << round << ": no start\n" << game.log();
    EXPECT_EQ((*state)["scene"], 0);
    for (const auto& line : (*state)["log"]) {
      EXPECT_EQ(line.get<std::string>().rfind("error", 0), std::string::npos)
          << "round " << round << ": " << line;
    }
    auto load = game.Request({{"cmd", "load"}, {"scene", 1}});
    ASSERT_TRUE(load && (*load)["ok"] == true) << "round " << round;
    auto frames = game.Request({{"cmd", "frames"}, {"n", 30}});
    ASSERT_TRUE(frames && (*frames)["ok"] == true) << "round " << round;
    EXPECT_EQ(game.Finish(), 0) << "round " << round << "\n" << game.log();
  }

  std::string dir_;
};

TEST_F(KillTest, NothingAnsweredIsLostAndTheGameStartsAfterAKillAtAnyMoment) {
  // A whole session first: it must work, and it tells how long a session lasts.
  Confirmed whole;
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  const auto start = Clock::now();
  microseconds startUp{0}, sessionLength{0};
  {
    quality::GameProcess game(STARLIFT_BINARY, dir_, {"--seed", "1"});
    ASSERT_TRUE(game.Request({{"cmd", "state"}})) << game.log();
    startUp = duration_cast<microseconds>(Clock::now() - start);
    Session session(game, whole, 0);
    bool finished = false;
    try {
      finished = session.Run();
    } catch (const std::exception& e) {
      FAIL() << e.what() << "\n" << game.log();
    }
    ASSERT_TRUE(finished) << session.Transcript() << game.log();
    sessionLength = duration_cast<microseconds>(Clock::now() - start);
    ASSERT_EQ(game.Finish(), 0) << game.log();
  }
  ExpectWholeTuningFile(whole.levels, 0);
  ExpectPreferences(whole, 0);
  // The session really bought and upgraded, so the rounds below interrupt real writes.
  ASSERT_FALSE(whole.levels.empty());
  EXPECT_EQ(whole.levels[0][0], 2) << "two speed upgrades of Base";
  ASSERT_TRUE(sl::PlayerPrefs::Open(dir_ + "/" + sl::PlayerPrefs::kFileName));
  EXPECT_TRUE(sl::PlayerPrefs::HasKey("USSR") && sl::PlayerPrefs::HasKey("Enterprise"));
  EXPECT_TRUE(sl::PlayerPrefs::HasKey("Score"));
  sl::PlayerPrefs::Close();

  std::mt19937 random(20240611);
  Confirmed confirmed = whole;
  const auto deadline = Clock::now() + kTimeBudget;
  for (int round = 1; round <= kRounds && Clock::now() < deadline; ++round) {
    {
      quality::GameProcess game(STARLIFT_BINARY, dir_, {"--seed", std::to_string(round)});
      // Mostly while the session writes; every fourth round during the start-up.
      const bool inStartUp = round % 4 == 0;
      std::uniform_int_distribution<int64_t> moment(inStartUp ? 0 : startUp.count(),
                                                    inStartUp ? startUp.count() : sessionLength.count());
      game.KillAfter(microseconds(moment(random)));
      Session session(game, confirmed, round);
      try {
        session.Run();  // false once the kill stops the replies
      } catch (const std::exception& e) {
        // A killed game answers nothing; a refusal is a fault of its own.
        ADD_FAILURE() << "round " << round << ": " << e.what();
      }
      game.Kill();
    }
    ExpectWholeTuningFile(confirmed.levels, round);
    ExpectPreferences(confirmed, round);
    ExpectNormalStart(round);
    if (HasFailure()) break;
  }
}

}  // namespace
